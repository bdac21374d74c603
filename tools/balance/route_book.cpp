#include "tools/balance/route_book.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "physics/box.h"
#include "physics/physics_frame.h"
#include "tools/balance/grid_cells.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kBottomLine = -250.0f;
constexpr float kLongestFall = 12.0f;  // seconds; a piece still up then has stuck
constexpr float kHalfWidth = 25.0f;    // of a piece, as it overhangs its column
const Point3 kMailSize{50.0f, 25.0f, 0.0f};

// A lone piece from spawn column x down through the ramps that are on.
Route fall(float spawnX, const std::vector<std::size_t>& rampsOn) {
    Route route;
    route.rampsOn = rampsOn;
    route.firstColumn.fill(kRampGridColumns);
    route.lastColumn.fill(-1);
    route.xEntering.fill(spawnX);
    std::array<bool, kRampGridRows> entered{};

    RampList ramps = buildRampGrid();
    for (const std::size_t index : rampsOn) {
        ramps[index]->setActive(true);
    }
    BoxList boxes;
    boxes.push_back(std::make_unique<Box>(Point3{0.0f, 300.0f, 0.0f}, kMailSize, &ramps));
    // The box picked its column at random: move it, corners and all, to the one asked for.
    Box& box = *boxes.front();
    const float shift = spawnX - box.position.x;
    box.position.x += shift;
    for (BodyPoint& corner : box.corners) {
        corner.position.x += shift;
        corner.previous.x += shift;
    }

    for (float t = 0.0f; t < kLongestFall; t += kFrame) {
        stepPhysics(boxes, kFrame);
        const float x = box.position.x;
        const float y = box.position.y;
        if (y < kBottomLine) {
            route.landingX = x;
            route.lands = true;
            break;
        }
        for (int row = 0; row < kRampGridRows; ++row) {
            const float bottom = rowTop(row) - kRampSpan;
            if (y - kHalfWidth > rowTop(row) || y + kHalfWidth < bottom) {
                continue;
            }
            if (!entered[row]) {
                entered[row] = true;
                route.xEntering[row] = x;
            }
            for (const float edge : {x - kHalfWidth, x + kHalfWidth}) {
                const int column = columnAt(edge);
                if (column >= 0) {
                    route.firstColumn[row] = std::min(route.firstColumn[row], column);
                    route.lastColumn[row] = std::max(route.lastColumn[row], column);
                }
            }
        }
    }
    boxes.clear();
    return route;
}

// Every route that, row by row, takes one of the ramps under the piece as it passes that
// row, or none.
void explore(float spawnX, std::vector<std::size_t>& rampsOn, int fromRow,
             std::vector<Route>& found) {
    const Route route = fall(spawnX, rampsOn);
    found.push_back(route);
    for (int row = fromRow; row < kRampGridRows; ++row) {
        for (int column = route.firstColumn[row]; column <= route.lastColumn[row]; ++column) {
            rampsOn.push_back(rampIndex(row, column));
            explore(spawnX, rampsOn, row + 1, found);
            rampsOn.pop_back();
        }
    }
}

}  // namespace

RouteBook::RouteBook() {
    for (int column = 0; column < 3; ++column) {
        std::vector<Route> routes;
        std::vector<std::size_t> rampsOn;
        explore(binMiddle(column), rampsOn, 0, routes);
        for (int kind = 0; kind < 3; ++kind) {
            // The one that lands nearest the bin's middle, the one with fewer ramps on a tie.
            const Route* best = nullptr;
            for (const Route& r : routes) {
                if (!r.lands || std::fabs(r.landingX - binMiddle(kind)) >= 100.0f) {
                    continue;
                }
                const auto miss = [kind](const Route& x) {
                    return std::fabs(x.landingX - binMiddle(kind)) + 10.0f * x.rampsOn.size();
                };
                if (best == nullptr || miss(r) < miss(*best)) {
                    best = &r;
                }
            }
            if (best != nullptr) {
                best_[column][kind] = *best;
                found_[column][kind] = true;
            }
        }
    }
}

const Route* RouteBook::route(int column, int kind) const {
    if (column < 0 || column > 2 || kind < 0 || kind > 2 || !found_[column][kind]) {
        return nullptr;
    }
    return &best_[column][kind];
}
