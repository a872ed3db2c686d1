/*
 * Registers the scene fields of the drawable components and implements the accessors that do more
 * than return a member. Fill amounts are limited to 0..1 both when set and when read, and the text
 * accessors strip rich-text tags on demand, leaving the stored text as it was written.
 */
#include "platform/ui/graphic.h"

#include "platform/core/log.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rich_text.h"

#include <cmath>

namespace mg {

void Graphic::reflect(ClassBuilder<Graphic>& c) {
    c.field("color", &Graphic::color).field("raycastTarget", &Graphic::raycastTarget);
}

void Image::reflect(ClassBuilder<Image>& c) {
    c.inherits<Graphic>()
        .spriteField("sprite", &Image::sprite)
        .field("type", &Image::type)
        .field("fillMethod", &Image::fillMethod)
        .field("fillAmount", &Image::fillAmount_)
        .field("fillOrigin", &Image::fillOrigin)
        .field("fillClockwise", &Image::fillClockwise)
        .field("preserveAspect", &Image::preserveAspect);
}

// A scene may hold any number; the reader sees it clamped.
float Image::fillAmount() const { return clampUnit(fillAmount_); }

void Image::setFillAmount(float amount) {
    // NaN must be caught before clampUnit, which would turn it into 0 and lose the old amount.
    if (std::isnan(amount)) {
        log().error(describe() + ": fill amount NaN refused; it stays " + std::to_string(fillAmount()));
        return;
    }
    fillAmount_ = clampUnit(amount);
}

void Text::reflect(ClassBuilder<Text>& c) {
    c.inherits<Graphic>()
        .field("text", &Text::text_)
        .field("font", &Text::font)
        .field("fontSize", &Text::fontSize)
        .field("alignment", &Text::alignment)
        .field("richText", &Text::richText)
        .op("SetText", &Text::SetText);
}

// Each call builds a new string; plainTextInto gives the same result in a buffer the caller can
// reuse.
std::string Text::plainText() const { return richText ? stripRichText(text_) : text_; }

void Text::plainTextInto(std::string& out) const {
    // Whatever out held before is replaced, and assign can reuse its capacity, so repeated reads
    // of a text of similar length need no new allocation.
    if (richText) stripRichTextInto(text_, out);
    else out.assign(text_);
}

void RawImage::reflect(ClassBuilder<RawImage>& c) { c.inherits<Graphic>().field("texture", &RawImage::texture); }

}  // namespace mg
