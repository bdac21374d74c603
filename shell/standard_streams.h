#pragma once

// Started with standard input, output or error closed, the first file or connection the
// process opens would take that number, and the game's lines would be written into it (into
// the X connection, say, which then waits for ever). Opens each closed one on /dev/null.
// Must run before anything else opens a file. False when one could not be opened.
bool openClosedStandardStreams();
