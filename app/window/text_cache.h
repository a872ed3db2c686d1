#pragma once
// Text as textures: SDL2_ttf renders each distinct text (face, pixel size, wrap width) once, in white, and the
// UI draws it tinted by the text's colour. Textures not drawn for a while are dropped.
#include "app/window/gl_resources.h"
#include "platform/core/log.h"
#include "platform/math/types.h"

#include <map>
#include <memory>
#include <string>

typedef struct _TTF_Font TTF_Font;

namespace mg {

enum class FontFace { Sans, Mono };

struct TextImage {
    GlTexture texture;
    Vec2 size{};  // pixels
    std::int64_t lastUsed = 0;
};

class TextCache {
public:
    // Where the fonts are (the Debian package fonts-dejavu-core).
    static constexpr const char* kSansFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kMonoFont = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";

    // Fonts that cannot be opened are written to `log`, once.
    explicit TextCache(Log& log);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The texture of `text` (UTF-8; newlines break lines) wrapped at `wrapWidth` pixels (0: only at newlines);
    // null for an empty text or when the font cannot be opened (logged once). Needs a current OpenGL context.
    const TextImage* get(FontFace face, int pixelSize, const std::string& text, int wrapWidth = 0);
    // Drops the textures not used in the last `keepFrames` frames; call once per frame.
    void endFrame(int keepFrames = 90);
    std::size_t size() const { return images_.size(); }

private:
    TTF_Font* font(FontFace face, int pixelSize);

    Log& log_;
    std::map<std::pair<int, int>, TTF_Font*> fonts_;
    std::map<std::string, TextImage, std::less<>> images_;
    std::int64_t frame_ = 0;
    bool reportedMissingFont_ = false;
};

}  // namespace mg
