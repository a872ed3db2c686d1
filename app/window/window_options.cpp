/*
 * Overlays two environment variables on the window options, working on a copy that is assigned
 * back once the values have parsed.
 */
#include "app/window/window_options.h"

#include <charconv>
#include <cstdlib>
#include <cstring>

namespace mg {

bool applyWindowEnvironment(WindowOptions& options, std::string& error) {
    WindowOptions result = options;
    // A file already set in the options wins over the environment.
    if (const char* file = std::getenv("MG_SCREENSHOT"); file && *file && result.screenshotFile.empty())
        result.screenshotFile = file;
    if (const char* frames = std::getenv("MG_SCREENSHOT_FRAMES"); frames && *frames) {
        long long n = 0;
        const char* end = frames + std::strlen(frames);
        auto [p, ec] = std::from_chars(frames, end, n);
        // Parsing stops at the first character that is no digit, so "10x" fails on p != end and
        // "0" on n < 1.
        if (ec != std::errc() || p != end || n < 1) {
            error = std::string("MG_SCREENSHOT_FRAMES must be a whole number of frames above 0, not \"") + frames + "\"";
            return false;
        }
        result.screenshotFrames = n;
    }
    if (!result.screenshotFile.empty()) result.paced = false;
    options = result;
    return true;
}

}  // namespace mg
