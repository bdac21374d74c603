#pragma once

#include <cstddef>

// Where the ramp grid's cells and the bins lie, as the scripted players reckon with them.

// The middle of the bin of kind 0, 1 or 2; also the x of spawn column 0, 1 or 2.
float binMiddle(int kind);
float cellLeft(int column);
// The lowest and highest y of the ramps of a row (rows count downwards from 0).
float rowBottom(int row);
float rowTop(int row);
// The grid column whose cell spans x, or -1 beside the grid.
int columnAt(float x);
// Index into the ramp list of the ramp at row and column.
std::size_t rampIndex(int row, int column);
