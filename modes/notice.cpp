#include "modes/notice.h"

namespace {
constexpr float kTextScale = 20.0f;
constexpr float kPadding = 8.0f;
// Room for capitals of kTextScale with kPadding above and below.
constexpr float kPanelHeight = 36.0f;
// Top-left corner of the panel, in logical units: clear of the title, the game-over message
// and the ramps.
constexpr float kLeft = -392.0f;
constexpr float kTop = 292.0f;
}  // namespace

Notice notice;

void Notice::show(const std::string& text) {
    text_ = text;
    remaining_ = kSeconds;
    if (line_) {
        line_->formatText("%s", text_.c_str());
    }
}

void Notice::advance(float dt) {
    if (text_.empty()) {
        return;
    }
    remaining_ -= dt;
    if (remaining_ <= 0.0f) {
        text_.clear();
        line_.reset();
        font_.reset();
    }
}

void Notice::draw() {
    if (text_.empty()) {
        return;
    }
    if (!line_) {
        font_ = std::make_unique<Font>("ARIBLK.TTF", 32);
        line_ = std::make_unique<TextSprite>(font_.get());
        line_->scale = {kTextScale, kTextScale, kTextScale};
        line_->color = {1.0f, 1.0f, 1.0f, 1.0f};
        line_->formatText("%s", text_.c_str());
        panel_ = Sprite();
        panel_.color = {0.0f, 0.0f, 0.0f, 0.65f};
    }
    const float width = line_->width() + 2.0f * kPadding;
    panel_.scale = {width, kPanelHeight, 1.0f};
    panel_.position = {kLeft + width / 2.0f, kTop - kPanelHeight / 2.0f, 0.0f};
    // The first baseline lies lineSpacing text heights below the text's position.
    const float baseline = kTop - kPanelHeight + kPadding;
    line_->position = {kLeft + kPadding, baseline + line_->lineSpacing * kTextScale, 0.0f};
    panel_.draw();
    line_->draw();
}
