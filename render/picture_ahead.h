#pragma once

// A picture decoded before its texture is asked for, so that the texture then only has to be
// uploaded: the title picture is decoded on the start-up thread while the window opens.
// DevIL keeps one global state, so nothing else may use it while decode() runs: the caller
// starts it where nothing else loads pictures and waits for it before anything does (both
// calls check DevIL's turn, see LibraryTurn).
namespace PictureAhead {

// Decodes the file and keeps the image for the path; nothing is said, not even on failure,
// which the texture load will meet and report in its turn. Needs no GL context.
void decode(const char* path);
// The DevIL name of the image decoded for the path, now the caller's to bind and delete, or 0
// when there is none.
unsigned take(const char* path);

}  // namespace PictureAhead
