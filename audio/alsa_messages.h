#pragma once

// The ALSA library, which SDL's sound set-up loads, writes its complaints (no sound card, a
// missing configuration) straight to standard error, where a full pipe would hold up the
// thread that set up the sound. From this call on they go out as lines that never wait.
void sendAlsaMessagesToOutput();
