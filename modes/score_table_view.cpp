/*
 * Lays out a score table as a panel of text rows, with an optional marked row whose name can be
 * edited. show() rebuilds the sprites and ends any editing; showEditing() then changes only the
 * marked row's name and places the caret. draw() and rowsText() read what those calls left, so
 * show() must come before draw().
 */
#include "modes/score_table_view.h"

namespace {
constexpr float kTextScale = 20.0f;
constexpr float kRowHeight = 27.0f;
constexpr float kPadding = 10.0f;
constexpr float kWidth = 600.0f;
// The panel is centred on x = 0, so its left edge is -300; counts end at 80 and dates start at
// 100.
constexpr float kLeft = -kWidth / 2.0f;
// Column positions from the panel's left edge; the count is right-aligned on its column.
constexpr float kPlaceX = kLeft + 16.0f;
constexpr float kNameX = kLeft + 62.0f;
constexpr float kCountRight = kLeft + 380.0f;
constexpr float kDateX = kLeft + 400.0f;
// Capitals of kTextScale stand this far above the baseline; the row's baseline sits so.
constexpr float kBaselineDrop = 21.0f;

constexpr Color4 kPanelColor{0.09f, 0.12f, 0.22f, 0.85f};
constexpr Color4 kTextColor{1.0f, 0.965f, 0.863f, 1.0f};
constexpr Color4 kMarkedTextColor{0.1f, 0.08f, 0.02f, 1.0f};
constexpr Color4 kMarkColor{1.0f, 0.8f, 0.25f, 0.95f};
}  // namespace

ScoreTableView::ScoreTableView(Font* font, float top) : font_(font), top_(top) {}

float ScoreTableView::rowTop(std::size_t row) const {
    // Row 0 is the title.
    return top_ - kPadding - kRowHeight * static_cast<float>(row);
}

std::unique_ptr<TextSprite> ScoreTableView::cell(float x, std::size_t row,
                                                 const std::string& text) {
    auto sprite = std::make_unique<TextSprite>(font_);
    sprite->scale = {kTextScale, kTextScale, kTextScale};
    // Passing the text through "%s" keeps a percent sign in a name from being read as a format.
    sprite->formatText("%s", text.c_str());
    const float baseline = rowTop(row) - kBaselineDrop;
    sprite->position = {x, baseline + sprite->lineSpacing * kTextScale, 0.0f};
    sprite->color = kTextColor;
    return sprite;
}

void ScoreTableView::show(const std::string& title, const ScoreTable& table,
                          std::optional<std::size_t> marked) {
    // A mark beyond the table is dropped here, so the other methods can index rows_ with *marked_
    // unchecked.
    marked_ = marked && *marked < table.size() ? marked : std::nullopt;
    editing_ = false;
    // An empty table still needs a row for its message, and the title adds one more. Three entries
    // give 20 + 27 * 4 = 128.
    const std::size_t shownRows = std::max<std::size_t>(table.size(), 1);
    const float height = 2.0f * kPadding + kRowHeight * static_cast<float>(shownRows + 1);
    panel_ = Sprite();
    panel_.color = kPanelColor;
    panel_.scale = {kWidth, height, 1.0f};
    panel_.position = {0.0f, top_ - height / 2.0f, 0.0f};

    title_ = cell(kPlaceX, 0, title);
    title_->position.x = -title_->width() / 2.0f;
    rows_.clear();
    if (table.empty()) {
        Row none;
        // Only the name is set; the other cells stay null, which is why draw() and rowsText() test
        // each cell.
        none.name = cell(kNameX, 1, "No games yet");
        rows_.push_back(std::move(none));
    }
    for (std::size_t i = 0; i < table.size(); ++i) {
        const ScoreEntry& entry = table[i];
        Row row;
        row.place = cell(kPlaceX, i + 1, std::to_string(i + 1) + ".");
        row.name = cell(kNameX, i + 1, entry.name);
        row.count = cell(kCountRight, i + 1, std::to_string(entry.count));
        // cell() placed the text's left edge on the column; moving it back by its own width makes
        // it end there instead.
        row.count->position.x -= row.count->width();
        row.date = cell(kDateX, i + 1, entry.date.empty() ? "-" : entry.date);
        // An empty marked_ equals no index, so without a mark no row changes colour.
        if (marked_ == i) {
            for (TextSprite* text :
                 {row.place.get(), row.name.get(), row.count.get(), row.date.get()}) {
                text->color = kMarkedTextColor;
            }
        }
        rows_.push_back(std::move(row));
    }
    markBar_ = Sprite();
    markBar_.color = kMarkColor;
    if (marked_) {
        markBar_.scale = {kWidth - 8.0f, kRowHeight, 1.0f};
        markBar_.position = {0.0f, rowTop(*marked_ + 1) - kRowHeight / 2.0f + 4.0f, 0.0f};
    }
    caret_ = Sprite();
    caret_.color = kMarkedTextColor;
}

void ScoreTableView::showEditing(const std::string& name, std::size_t cursor) {
    if (!marked_) {
        return;
    }
    editing_ = true;
    TextSprite& text = *rows_[*marked_].name;
    text.formatText("%s", name.c_str());
    // Dividing by the font's height and multiplying by the text scale turns font units into field
    // units: a part 48 wide in a font 32 high becomes 30. The cursor may equal the name's length,
    // for a caret at the end, but substr throws if it is larger.
    const float before = font_->lineWidth(name.substr(0, cursor)) / font_->height * kTextScale;
    const float baseline = rowTop(*marked_ + 1) - kBaselineDrop;
    caret_.scale = {2.0f, kTextScale, 1.0f};
    caret_.position = {kNameX + before, baseline + kTextScale * 0.4f, 0.0f};
}

void ScoreTableView::stopEditing() {
    // Hides the caret only; the row keeps the last edited name until the next show().
    editing_ = false;
}

void ScoreTableView::draw() {
    // The order matters: the bar covers the panel but stays under the text, and the caret comes
    // last.
    panel_.draw();
    if (marked_) {
        markBar_.draw();
    }
    title_->draw();
    for (const Row& row : rows_) {
        for (TextSprite* text :
             {row.place.get(), row.name.get(), row.count.get(), row.date.get()}) {
            if (text != nullptr) {
                text->draw();
            }
        }
    }
    if (editing_) {
        caret_.draw();
    }
}

std::vector<std::string> ScoreTableView::rowsText() const {
    std::vector<std::string> texts;
    for (const Row& row : rows_) {
        std::string line;
        for (const TextSprite* text :
             {row.place.get(), row.name.get(), row.count.get(), row.date.get()}) {
            // Skipped cells leave no extra space, so an entry reads like "1. Ann 12 -" and an
            // empty table gives just its message. The title is not included.
            if (text != nullptr && !text->lines.empty()) {
                line += (line.empty() ? "" : " ") + text->lines.front();
            }
        }
        texts.push_back(line);
    }
    return texts;
}
