#pragma once
// Graphics: what a canvas draws. A graphic that is active and enabled, with raycastTarget set, is what pointer hits
// land on; the hit then goes to the handlers of its object or of the object's ancestors.
#include "platform/core/component.h"

#include <string>
#include <string_view>

namespace mg {

class Graphic : public Component {
public:
    static void reflect(ClassBuilder<Graphic>& c);

    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    bool raycastTarget = true;
};

enum class ImageType { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
MG_ENUM_NAMES(ImageType,
              {"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced}, {"Tiled", ImageType::Tiled},
              {"Filled", ImageType::Filled});
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
MG_ENUM_NAMES(FillMethod,
              {"Horizontal", FillMethod::Horizontal}, {"Vertical", FillMethod::Vertical},
              {"Radial90", FillMethod::Radial90}, {"Radial180", FillMethod::Radial180},
              {"Radial360", FillMethod::Radial360});

class Image : public Graphic {
public:
    static void reflect(ClassBuilder<Image>& c);

    // Always within 0..1: a value set below 0 becomes exactly 0, above 1 becomes 1. NaN is refused (logged, the
    // old value stays).
    float fillAmount() const;
    void setFillAmount(float amount);

    std::string sprite;  // sprite name; empty draws a plain rectangle of `color`
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

private:
    float fillAmount_ = 1.0f;
};

enum class TextAnchor {
    UpperLeft = 0, UpperCenter = 1, UpperRight = 2,
    MiddleLeft = 3, MiddleCenter = 4, MiddleRight = 5,
    LowerLeft = 6, LowerCenter = 7, LowerRight = 8,
};
MG_ENUM_NAMES(TextAnchor,
              {"UpperLeft", TextAnchor::UpperLeft}, {"UpperCenter", TextAnchor::UpperCenter},
              {"UpperRight", TextAnchor::UpperRight}, {"MiddleLeft", TextAnchor::MiddleLeft},
              {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
              {"LowerLeft", TextAnchor::LowerLeft}, {"LowerCenter", TextAnchor::LowerCenter},
              {"LowerRight", TextAnchor::LowerRight});

class Text : public Graphic {
public:
    static void reflect(ClassBuilder<Text>& c);

    const std::string& text() const { return text_; }
    // Copying keeps the text's own storage, so a text rewritten every frame allocates only when it grows.
    void setText(const std::string& text) { text_ = text; }
    void setText(std::string&& text) { text_ = std::move(text); }
    void appendText(std::string_view more) { text_.append(more); }
    // Room for a text that will grow to `bytes` (a text typed out letter by letter), so that growing allocates once.
    void reserveText(std::size_t bytes) { text_.reserve(bytes); }
    // The text as shown: without rich-text tags when richText is on, the text itself otherwise.
    std::string plainText() const;
    // The same into `out`, which keeps its storage (for a reader that looks at the text every frame).
    void plainTextInto(std::string& out) const;

    void SetText(std::string text) { setText(std::move(text)); }

    std::string font;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;

private:
    std::string text_;
};

// A texture drawn as it is (no sprite atlas).
class RawImage : public Graphic {
public:
    static void reflect(ClassBuilder<RawImage>& c);

    std::string texture;
};

}  // namespace mg
