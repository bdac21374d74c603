#pragma once

// What drawing code sends to OpenGL, caught with GL's feedback mode instead of pixels: the
// colour of every polygon, in the order drawn. Give each sprite its own colour and the list
// tells which was drawn when, even where one covers another completely.
#include <GL/gl.h>

#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "render/sprite.h"

using PolygonColour = std::array<float, 4>;

template <typename Draw>
std::vector<PolygonColour> polygonColours(Draw&& draw) {
    std::vector<GLfloat> buffer(1 << 20);
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR, buffer.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    const GLint used = glRenderMode(GL_RENDER);

    // GL_3D_COLOR: every vertex is x, y, z and then the RGBA colour.
    constexpr GLint kVertex = 7;
    std::vector<PolygonColour> colours;
    GLint i = 0;
    while (i < used) {
        const auto token = static_cast<GLint>(buffer[static_cast<std::size_t>(i++)]);
        switch (token) {
            case GL_POLYGON_TOKEN: {
                const auto vertices = static_cast<GLint>(buffer[static_cast<std::size_t>(i++)]);
                const GLfloat* first = &buffer[static_cast<std::size_t>(i)];
                colours.push_back({first[3], first[4], first[5], first[6]});
                i += vertices * kVertex;
                break;
            }
            case GL_LINE_TOKEN:
            case GL_LINE_RESET_TOKEN:
                i += 2 * kVertex;
                break;
            case GL_POINT_TOKEN:
            case GL_BITMAP_TOKEN:
            case GL_DRAW_PIXEL_TOKEN:
            case GL_COPY_PIXEL_TOKEN:
                i += kVertex;
                break;
            case GL_PASS_THROUGH_TOKEN:
                i += 1;
                break;
            default:
                return colours;  // not a token: the buffer cannot be read further
        }
    }
    return colours;
}

// Gives sprites colours of their own, so that the feedback tells them apart; up to 63.
class ColourTags {
public:
    void tag(Sprite& sprite, std::string name, float alpha = 1.0f) {
        const float n = static_cast<float>(tags_.size() + 1) / 64.0f;
        sprite.color = Color4{n, 0.5f, 1.0f - n, alpha};
        tags_.push_back({std::move(name), sprite.color});
    }
    // Names a colour that is drawn as it is, for a polygon whose colour must stay.
    void name(const Color4& colour, std::string name) {
        tags_.push_back({std::move(name), colour});
    }

    // Every name, in the order tagged.
    std::vector<std::string> names() const {
        std::vector<std::string> all;
        for (const Tag& tag : tags_) {
            all.push_back(tag.name);
        }
        return all;
    }

    // The names of the polygons drawn, one per run of polygons with the same name: a sprite
    // drawn as several polygons (a text, a glyph each) shows once. "untagged" for the others.
    std::vector<std::string> runsOf(const std::vector<PolygonColour>& colours) const {
        constexpr float kTolerance = 1.0f / 256.0f;
        const auto near = [](float a, float b) { return std::fabs(a - b) < kTolerance; };
        std::vector<std::string> runs;
        for (const PolygonColour& c : colours) {
            std::string name = "untagged";
            for (const Tag& tag : tags_) {
                if (near(c[0], tag.colour.r) && near(c[1], tag.colour.g) &&
                    near(c[2], tag.colour.b) && near(c[3], tag.colour.a)) {
                    name = tag.name;
                    break;
                }
            }
            if (runs.empty() || runs.back() != name) {
                runs.push_back(name);
            }
        }
        return runs;
    }

private:
    struct Tag {
        std::string name;
        Color4 colour;
    };
    std::vector<Tag> tags_;
};
