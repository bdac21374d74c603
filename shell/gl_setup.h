#pragma once

// Fixed render state switches used once at start-up.
void setCulling(bool enabled);
void setDepthTest(bool enabled, bool alphaTest);
