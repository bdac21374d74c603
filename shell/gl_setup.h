#pragma once

// Fixed render state switches used once at start-up.
void setCulling(bool enabled);
void setDepthTest(bool enabled, bool alphaTest);

// The render state that holds for the whole run: grey clear colour, no culling, no depth test.
void setFixedRenderState();
