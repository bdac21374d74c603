/*
 * Lays out, draws and steers a column of lines on a panel. Drawing and hit testing both measure
 * rows down from firstRowTop, so the line seen under the pointer is the one picked. Pointer, key
 * and pad input meet in chosen, an index into entries_ that draw marks with the bar. Logical y
 * grows upwards, so lower rows have smaller y. Callbacks are copied before they run, since one may
 * replace the table that holds them.
 */
#include "modes/menu.h"

#include "render/camera.h"
#include "render/texture_cache.h"

namespace {
// The panel picture's plate fills 184 of its 200 units each way from the centre, its paper
// 168; the bar's 152 of 160 across.
constexpr float kPanelPicturePerPlate = 200.0f / 184.0f;
constexpr float kBarPicturePerBar = 160.0f / 152.0f;
constexpr float kBarInset = 10.0f;
// The arrowheads take the outer 23 of every 152 units of the bar's half.
constexpr float kArrowShare = 23.0f / 152.0f;
// The bar's picture is 40 units high for a 28-unit bar.
constexpr float kBarPictureHeight = 40.0f / 28.0f;
// Capitals stand about this share of the text height above the baseline.
constexpr float kCapitalShare = 0.72f;
const Color4 kInk{0.11f, 0.09f, 0.07f, 1.0f};
const Color4 kTitleInk{0.55f, 0.12f, 0.1f, 1.0f};
}  // namespace

void Menu::open(Font* font, std::vector<Entry> entryTable, const Layout& layout,
                const std::string& title) {
    entries_ = std::move(entryTable);
    layout_ = layout;
    // An index still in range is kept, so a menu opened again comes back to its earlier line.
    if (chosen < 0 || chosen >= static_cast<int>(entries_.size())) {
        chosen = 0;
    }
    // Three 40-unit lines without a title give 3 * 40 + 2 * 26 = 172; the panel's centre then lies
    // 86 below its top.
    const float plateHeight = layout_.titleHeight +
                              layout_.rowHeight * static_cast<float>(entries_.size()) +
                              2.0f * kPaperInset;
    panel_ = Sprite();
    panel_.texture = TextureCache::acquire("./img/panel.png");
    panel_.scale = {layout_.width * kPanelPicturePerPlate, plateHeight * kPanelPicturePerPlate,
                    1.0f};
    panel_.position = {layout_.centreX, layout_.top - plateHeight / 2.0f, 0.0f};
    // Without its picture the panel is plain paper, and the text on it still reads.
    panel_.standIn.color = {0.96f, 0.93f, 0.86f, 1.0f};
    bar_ = Sprite();
    bar_.texture = TextureCache::acquire("./img/highlight.png");
    const float barWidth = layout_.width - 2.0f * kBarInset;
    bar_.scale = {barWidth * kBarPicturePerBar, layout_.rowHeight * kBarPictureHeight, 1.0f};
    bar_.standIn.color = {0.89f, 0.71f, 0.35f, 1.0f};

    labels_.clear();
    values_.clear();
    // Each entry gets both texts, even one without a value, so one index serves entries_, labels_
    // and values_.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        labels_.push_back(std::make_unique<TextSprite>(font));
        values_.push_back(std::make_unique<TextSprite>(font));
    }
    title_.reset();
    if (!title.empty()) {
        title_ = std::make_unique<TextSprite>(font);
        title_->scale = {layout_.textScale * 1.3f, layout_.textScale * 1.3f, 1.0f};
        title_->color = kTitleInk;
        // Passed as an argument, so a percent sign in the title stays plain text. The text is set
        // before placing, which needs its width.
        title_->formatText("%s", title.c_str());
        const float centre = layout_.top - kPaperInset - layout_.titleHeight / 2.0f;
        placeLine(*title_, centre, layout_.centreX - title_->width() / 2.0f);
    }
}

// Leaves chosen alone, for the next open to pick up.
void Menu::close() {
    labels_.clear();
    values_.clear();
    title_.reset();
    entries_.clear();
}

float Menu::firstRowTop() const {
    return layout_.top - kPaperInset - layout_.titleHeight;
}

float Menu::rowCentre(int index) const {
    // The half aims at the middle of the row: with 40-unit rows, row 0 is centred 20 below
    // firstRowTop and row 1 60 below.
    return firstRowTop() - layout_.rowHeight * (static_cast<float>(index) + 0.5f);
}

// Text is placed by the top of its block; its capitals are centred on y.
void Menu::placeLine(TextSprite& text, float y, float left) const {
    // At scale 24 the capitals stand 17.28 high, so the baseline goes 8.64 below y.
    const float baseline = y - text.scale.y * kCapitalShare / 2.0f;
    text.position = {left, baseline + text.lineSpacing * text.scale.y, 0.0f};
}

void Menu::draw() {
    panel_.draw();
    if (title_) {
        title_->draw();
    }
    // chosen is public and the table may be empty, so the bar is drawn only for a line that
    // exists.
    if (chosen >= 0 && chosen < static_cast<int>(entries_.size())) {
        bar_.position = {layout_.centreX, rowCentre(chosen), 0.0f};
        bar_.draw();
    }
    // Clear of the bar's arrowheads, which stretch with it.
    const float margin = (layout_.width / 2.0f - kBarInset) * kArrowShare + 6.0f;
    const float left = layout_.centreX - layout_.width / 2.0f + kBarInset + margin;
    const float right = layout_.centreX + layout_.width / 2.0f - kBarInset - margin;
    for (std::size_t i = 0; i < entries_.size() && i < labels_.size(); ++i) {
        const Entry& entry = entries_[i];
        const float y = rowCentre(static_cast<int>(i));
        TextSprite& label = *labels_[i];
        label.scale = {layout_.textScale, layout_.textScale, 1.0f};
        label.color = kInk;
        label.formatText("%s", entry.label.c_str());
        if (!entry.value) {
            placeLine(label, y, layout_.centreX - label.width() / 2.0f);
            label.draw();
            continue;
        }
        placeLine(label, y, left);
        label.draw();
        TextSprite& value = *values_[i];
        value.scale = label.scale;
        value.color = kInk;
        // Read before placing, because the value ends at right and so starts further left the
        // wider it is.
        value.formatText("%s", entry.value().c_str());
        placeLine(value, y, right - value.width());
        value.draw();
    }
}

int Menu::entryAt(int x, int y) const {
    const Point3 p = pointerToLogical(x, y);
    const float halfWidth = layout_.width / 2.0f - kBarInset;
    if (!(p.x > layout_.centreX - halfWidth && p.x < layout_.centreX + halfWidth)) {
        return -1;
    }
    const float below = firstRowTop() - p.y;
    // Without this test a point just above the first row would truncate to row 0.
    if (!(below >= 0.0f)) {
        return -1;
    }
    // With 40-unit rows, 85 below the top gives 2.125, so row 2. A point on the edge between two
    // rows belongs to the lower one.
    const auto row = static_cast<std::size_t>(below / layout_.rowHeight);
    return row < entries_.size() ? static_cast<int>(row) : -1;
}

bool Menu::hover(int x, int y) {
    const int index = entryAt(x, y);
    if (index < 0) {
        return false;
    }
    chosen = index;
    return true;
}

bool Menu::click(int x, int y) {
    if (!hover(x, y)) {
        return false;
    }
    // The entry may close this menu and open another: nothing of it is used after.
    const std::function<void()> run = entries_[static_cast<std::size_t>(chosen)].choose;
    if (run) {
        run();
    }
    return true;
}

bool Menu::act(Action action) {
    const int count = static_cast<int>(entries_.size());
    if (count == 0) {
        return false;
    }
    switch (action) {
        case Action::kUp:
            chosen = (chosen + count - 1) % count;
            return true;
        case Action::kDown:
            chosen = (chosen + 1) % count;
            return true;
        case Action::kLeft:
        case Action::kRight: {
            // chosen is not checked here: open, hover and the moves keep it in range, and outside
            // code that sets it must too.
            const Entry& entry = entries_[static_cast<std::size_t>(chosen)];
            if (!entry.adjust) {
                return false;
            }
            // A copy, because the call may replace entries_ and destroy the original while it
            // runs.
            const std::function<void(int)> adjust = entry.adjust;
            adjust(action == Action::kLeft ? -1 : 1);
            return true;
        }
        case Action::kChoose: {
            const std::function<void()> run = entries_[static_cast<std::size_t>(chosen)].choose;
            if (run) {
                run();
            }
            return true;
        }
        default:
            return false;
    }
}
