/*
 * Times how long each box stays near one place, rebuilding the watch list on every update. Entries
 * are matched by address alone.
 */
#include "modes/still_mail.h"

#include <algorithm>

namespace {
bool near(const Point3& a, const Point3& b, float radius) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    // Ignores z; a distance of exactly radius still counts as near.
    return dx * dx + dy * dy <= radius * radius;
}
}  // namespace

std::vector<const Box*> StillMail::update(const BoxList& boxes, float dt) {
    std::vector<Watched> next = std::move(spare_);
    next.clear();
    std::vector<const Box*> stuck;
    // Boxes keep their order and new ones come last, so one pass over the old list finds
    // every piece already watched.
    auto old = watched_.begin();
    for (const auto& owned : boxes) {
        const Box* box = owned.get();
        const auto found =
            std::find_if(old, watched_.end(), [box](const Watched& w) { return w.box == box; });
        Watched entry{box, box->position, 0.0f};
        if (found != watched_.end()) {
            // Moves only on a match, so an unwatched box does not use up the old entries.
            old = found + 1;
            if (near(box->position, found->place, kRadius)) {
                // Keeps the old place, so slow creep adds up: at 1 unit per update in one
                // direction, the sixth exceeds 5 and restarts the count.
                entry.place = found->place;
                entry.stillFor = found->stillFor + dt;
            }
        }
        if (entry.stillFor >= kSeconds) {
            stuck.push_back(box);
        }
        next.push_back(entry);
    }
    spare_ = std::move(watched_);
    watched_ = std::move(next);
    return stuck;
}

void StillMail::forget(const Box* box) {
    watched_.erase(std::remove_if(watched_.begin(), watched_.end(),
                                  [box](const Watched& w) { return w.box == box; }),
                   watched_.end());
}
