#include "modes/name_entry.h"

#include <cstring>

#include "core/score_tables.h"

namespace {
constexpr unsigned char kBackspace = 8;
constexpr unsigned char kDelete = 127;
}  // namespace

NameEntry::NameEntry(const std::string& name)
    : text_(cleanScoreName(name)), cursor_(text_.size()), offered_(!text_.empty()) {}

bool NameEntry::key(unsigned char key) {
    if (key == kBackspace || key == kDelete) {
        offered_ = false;
        if (cursor_ > 0) {
            text_.erase(--cursor_, 1);
        }
        return true;
    }
    if (key < ' ' || key > '~' || key == '=') {
        return false;
    }
    // A player who types at once means a name of their own, not one added to the offered one.
    if (offered_) {
        offered_ = false;
        text_.clear();
        cursor_ = 0;
    }
    if (text_.size() < kMaxScoreNameLength) {
        text_.insert(cursor_++, 1, static_cast<char>(key));
    }
    return true;
}

bool NameEntry::action(Action action) {
    offered_ = false;
    switch (action) {
        case Action::kUp:
            pick(-1);
            break;
        case Action::kDown:
            pick(1);
            break;
        case Action::kLeft:
            cursor_ = cursor_ > 0 ? cursor_ - 1 : 0;
            break;
        case Action::kRight:
            cursor_ = cursor_ < text_.size() ? cursor_ + 1 : cursor_;
            break;
        case Action::kChoose:
            return true;
        default:
            break;
    }
    return false;
}

// Down goes forward through the letters, up back, round at either end.
void NameEntry::pick(int step) {
    const int count = static_cast<int>(std::strlen(kPickerLetters));
    if (cursor_ == text_.size()) {
        if (text_.size() >= kMaxScoreNameLength) {
            return;
        }
        text_ += kPickerLetters[step > 0 ? 0 : count - 1];
        return;
    }
    const char* found = std::strchr(kPickerLetters, text_[cursor_]);
    // A typed character the picker does not hold starts the run at either end.
    if (found == nullptr || *found == '\0') {
        text_[cursor_] = kPickerLetters[step > 0 ? 0 : count - 1];
        return;
    }
    const int at = static_cast<int>(found - kPickerLetters);
    text_[cursor_] = kPickerLetters[(at + count + step) % count];
}
