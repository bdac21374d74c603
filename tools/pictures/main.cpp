// make_pictures: draws every picture of Chutewise into the folder given as the argument.
#include <algorithm>
#include <cstdio>
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "tools/pictures/image_file.h"
#include "tools/pictures/pictures.h"

namespace {

using pictures::Canvas;
using pictures::Fonts;

// Turns a table of named painters into image files. Each entry pairs a file name with a format
// flag and a callback that returns a finished canvas, so nothing is drawn while the tables are
// built. The main loop picks one table, skips entries not asked for, then paints and saves the
// rest one at a time with shared fonts.
struct Output {
    std::string name;
    // Chooses the writer by itself; the extension in `name` is not consulted, so the two must
    // agree.
    bool png;
    std::function<Canvas(const Fonts&)> paint;
};

std::vector<Output> outputs() {
    using namespace pictures;
    // Painters that take just the fonts go in directly; the lambdas bind further arguments or drop
    // the unused fonts.
    return {
        {"letter1.jpg", false, [](const Fonts& f) { return paintLetterPicture(f, 0); }},
        {"letter2.jpg", false, [](const Fonts& f) { return paintLetterPicture(f, 1); }},
        {"letter3.jpg", false, [](const Fonts& f) { return paintLetterPicture(f, 2); }},
        {"ramp1.png", true, [](const Fonts&) { return paintRampPicture(true, false); }},
        {"ramp2.png", true, [](const Fonts&) { return paintRampPicture(false, false); }},
        {"ramp1on.png", true, [](const Fonts&) { return paintRampPicture(true, true); }},
        {"ramp2on.png", true, [](const Fonts&) { return paintRampPicture(false, true); }},
        {"ramp1glow.png", true, [](const Fonts&) { return paintRampGlowPicture(true); }},
        {"ramp2glow.png", true, [](const Fonts&) { return paintRampGlowPicture(false); }},
        {"bg.jpg", false, paintBackground},
        {"fg.png", true, paintForeground},
        {"splash.jpg", false, paintSplash},
        {"instructions.jpg", false, paintInstructions},
        {"end.jpg", false, paintEndScreen},
        {"panel.png", true, paintPanel},
        {"highlight.png", true, paintPanelHighlight},
    };
}

// The application icon at the sizes the desktop installs.
std::vector<Output> iconOutputs() {
    std::vector<Output> icons;
    for (const int size : {48, 64, 128, 256}) {
        // `size` is captured by value because the callback runs after this loop has ended.
        icons.push_back({"chutewise-" + std::to_string(size) + ".png", true,
                         [size](const Fonts& f) { return pictures::paintIcon(f, size); }});
    }
    return icons;
}

}  // namespace

int main(int argc, char** argv) {
    // --icons draws the application icons instead of the game's pictures.
    const bool icons = argc > 1 && std::string(argv[1]) == "--icons";
    const int first = icons ? 2 : 1;
    // Past this check argv[first] exists and first + 1 <= argc, so the name range below is valid,
    // though possibly empty.
    if (argc <= first) {
        std::printf("usage: make_pictures [--icons] OUTPUT_FOLDER [NAME...]\n");
        return 2;
    }
    const std::string folder = argv[first];
    // Optional names restrict the run to those pictures, handy while working on one.
    const std::vector<std::string> only(argv + first + 1, argv + argc);
    try {
        // Declared before the fonts, so it is destroyed after them, as the faces need.
        const pictures::FontLibrary library;
        const Fonts fonts(library);
        const pictures::ImageWriter writer;
        bool ok = true;
        for (const Output& output : icons ? iconOutputs() : outputs()) {
            // An empty list selects everything; otherwise the whole name must match, extension
            // included, as in "bg.jpg".
            if (!only.empty() && std::find(only.begin(), only.end(), output.name) == only.end()) {
                continue;
            }
            const Canvas canvas = output.paint(fonts);
            const std::string path = folder + "/" + output.name;
            const bool saved =
                output.png ? writer.savePng(canvas, path) : writer.saveJpeg(canvas, path);
            if (saved) {
                std::printf("Wrote %s\n", path.c_str());
            }
            // A failed save does not stop the loop, but makes the exit code 1; an exception ends
            // the run at once.
            ok = ok && saved;
        }
        return ok ? 0 : 1;
    } catch (const std::exception& error) {
        std::printf("make_pictures: %s\n", error.what());
        return 1;
    }
}
