#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/score_tables.h"
#include "render/font.h"
#include "render/sprite.h"
#include "render/text_sprite.h"

// A top-ten table drawn on a dark panel: a title, then one row per entry with its place,
// name, count and date, one row marked. The marked row's name can be shown being edited,
// with a caret. Borrows its font.
class ScoreTableView {
public:
    ScoreTableView(Font* font, float top);

    // Lays out table under title, marking the row at marked.
    void show(const std::string& title, const ScoreTable& table, std::optional<std::size_t> marked);
    // The marked row shows name, with the caret before its character at cursor; until
    // stopEditing.
    void showEditing(const std::string& name, std::size_t cursor);
    void stopEditing();

    void draw();

    // What each row says, for the tests: "1. Alice 57 2027-01-04".
    std::vector<std::string> rowsText() const;
    std::optional<std::size_t> marked() const { return marked_; }
    bool editing() const { return editing_; }

private:
    struct Row {
        std::unique_ptr<TextSprite> place;
        std::unique_ptr<TextSprite> name;
        std::unique_ptr<TextSprite> count;
        std::unique_ptr<TextSprite> date;
    };
    std::unique_ptr<TextSprite> cell(float x, std::size_t row, const std::string& text);
    float rowTop(std::size_t row) const;

    Font* font_;
    float top_;
    Sprite panel_;
    Sprite markBar_;
    Sprite caret_;
    std::unique_ptr<TextSprite> title_;
    std::vector<Row> rows_;
    std::optional<std::size_t> marked_;
    bool editing_ = false;
};
