/*
 * Turns strings into OpenGL textures with SDL_ttf and keeps them in a map, so drawing the same
 * string again costs one lookup. get() builds the key, takes the opened face from font(), uploads
 * the pixels and stamps the entry with the frame counter; endFrame() compares those stamps with
 * the counter and erases stale entries. A pointer from get() holds until its entry is erased,
 * because inserting into a std::map does not move the others.
 */
#include "app/window/text_cache.h"

#include "platform/core/log.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

namespace mg {

TextCache::TextCache(Log& log) : log_(log) {
    if (!TTF_WasInit() && TTF_Init() != 0) log_.error(std::string("text: SDL_ttf did not start: ") + TTF_GetError());
}

TextCache::~TextCache() {
    images_.clear();
    // A font that failed to open is kept as null, hence the check before closing.
    for (auto& [key, f] : fonts_)
        if (f) TTF_CloseFont(f);
}

TTF_Font* TextCache::font(FontFace face, int pixelSize) {
    const auto key = std::make_pair(static_cast<int>(face), pixelSize);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(face == FontFace::Mono ? kMonoFont : kSansFont, pixelSize);
    if (!f && face == FontFace::Mono) f = TTF_OpenFont(kSansFont, pixelSize);
    if (!f && !reportedMissingFont_) {
        reportedMissingFont_ = true;
        log_.error(std::string("text: cannot open ") + kSansFont + " (install fonts-dejavu-core): " + TTF_GetError() +
                   "; texts are not drawn");
    }
    // Failures are stored as well, so a missing file is not opened again on each draw at this
    // size.
    fonts_[key] = f;
    return f;
}

const TextImage* TextCache::get(FontFace face, int pixelSize, const std::string& text, int wrapWidth) {
    if (text.empty()) return nullptr;
    // Clamping comes before the key is built, so sizes 400 and 500 share one entry.
    pixelSize = std::clamp(pixelSize, 1, 400);
    wrapWidth = std::max(wrapWidth, 0);
    // The text goes last, so colons inside it cannot be mistaken for separators: Sans at 14
    // pixels, unwrapped, "Hi" gives "0:14:0:Hi".
    std::string key = std::to_string(static_cast<int>(face)) + ":" + std::to_string(pixelSize) + ":" + std::to_string(wrapWidth) + ":";
    key += text;
    if (auto it = images_.find(key); it != images_.end()) {
        it->second.lastUsed = frame_;
        return &it->second;
    }
    TTF_Font* f = font(face, pixelSize);
    if (!f) return nullptr;
    SDL_Surface* rendered = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                           static_cast<Uint32>(wrapWidth));
    if (!rendered) return nullptr;  // nothing to show (only spaces) or text the font cannot render
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!rgba) return nullptr;
    TextImage image;
    image.texture = makeGlTexture();
    image.size = Vec2(static_cast<float>(rgba->w), static_cast<float>(rgba->h));
    image.lastUsed = frame_;
    glBindTexture(GL_TEXTURE_2D, image.texture.id());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // SDL may pad its rows, so the row length comes from the pitch (bytes, 4 per pixel); it goes
    // back to 0 below, or later uploads would read with this image's width.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rgba->w, rgba->h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba->pixels);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    SDL_FreeSurface(rgba);
    auto [it, inserted] = images_.emplace(std::move(key), std::move(image));
    return &it->second;
}

void TextCache::endFrame(int keepFrames) {
    // With keepFrames at 90, an image last used in frame 10 survives the call in frame 100
    // (difference 90) and goes in frame 101.
    for (auto it = images_.begin(); it != images_.end();)
        it = frame_ - it->second.lastUsed > keepFrames ? images_.erase(it) : std::next(it);
    ++frame_;
}

}  // namespace mg
