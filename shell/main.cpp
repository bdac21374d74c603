#include <GL/freeglut.h>

#include <array>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "core/held_lines.h"
#include "core/output_lines.h"
#include "core/state.h"
#include "modes/first_state.h"
#include "modes/instances.h"
#include "modes/records.h"
#include "render/camera.h"
#include "render/picture_ahead.h"
#include "shell/callbacks.h"
#include "shell/data_folder.h"
#include "shell/gl_setup.h"
#include "shell/glut_window_system.h"
#include "shell/lost_display.h"
#include "shell/opening_window_size.h"
#include "shell/options.h"
#include "shell/random_seed.h"
#include "shell/sdl_pad_reader.h"
#include "shell/shell_loop.h"
#include "shell/standard_streams.h"
#include "shell/start_alongside.h"
#include "shell/swap_interval.h"
#include "shell/watched_replay.h"
#include "shell/window_identity.h"

namespace {

// GLUT's words, said as GLUT says them but through the writer that never holds the game up.
void warnAsGlut(const char* format, va_list arguments) {
    std::array<char, 1024> text{};
    std::vsnprintf(text.data(), text.size(), format, arguments);
    OutputLines::warn(std::string("freeglut (chutewise): ") + text.data());
}

// GLUT's fatal errors (no display, say) end the process with exit(), while the start-up work
// may still be decoding the title: an exit handler registered after the work began would tear
// down what it reads, and the game died of a segmentation fault instead of code 1. The error
// is said as GLUT says it, and the exit waits for the work first.
void endOnGlutError(const char* format, va_list arguments) {
    warnAsGlut(format, arguments);
    StartAlongside::wait();
    std::exit(1);
}

// The earliest constructor priority a program may use, so this runs before every static
// object of the game is built and before main: none of them may take a closed stream's number.
// (Shared libraries' own constructors run earlier still; none of those we load opens a file.)
__attribute__((constructor(101))) void guardStandardStreams() {
    openClosedStandardStreams();
}

}  // namespace

// The start, in the order it happens. Two threads take part, and DevIL and SDL are each
// used by one of them at a time (every entry into either checks LibraryTurn, and a wrong turn
// stops the game):
//
//   main thread                              start-up thread
//   1. standard streams, before any static object (guardStandardStreams above)
//   2. options, data folder, seed
//   3. starts the start-up thread  -------->  a. decodes the title picture       (DevIL)
//      opens the window and its context           b. opens the sound, loads the sounds (SDL)
//      (GLUT, GL and X only)
//   4. waits for (a): DevIL is the main thread's again; the window's icon, the title screen.
//      Its lines are held back, as the sound's come first in a start done in one go.
//   5. the main loop: after the first frame, or at the first input, waits for (b): SDL is
//      the main thread's again; the records open and the held lines are said. Only then do
//      the idle passes read the pads, through SDL.
//
// An exit before step 5 (GLUT's fatal error, the close button, an exit key) waits for the
// start-up thread first, so nothing it uses is torn down under it.
int main(int argc, char** argv) {
    // Help, version and refusals need neither a display nor a sound device nor the data.
    Options options = parseOptions(argc, argv, std::getenv("CHUTEWISE_SEED"));
    if (const std::optional<int> exitCode = answerWithoutPlaying(options, std::cout, std::cerr)) {
        return *exitCode;
    }
    const bool watching = !options.replayFile.empty();
    if (watching && !loadWatchedReplay(options.replayFile, std::cerr)) {
        return 1;
    }
    if (!enterDataFolder(std::cerr)) {
        return 1;
    }
    liveMode.gameVersion = gameVersion();
    liveMode.gameSeeds.setFirst(seedRandom(options.seed));
    liveMode.modeForRun = options.mode;

    // The picture first: its decoding loads no libraries, so it goes on while opening the
    // window holds the dynamic loader, which the sound output's set-up would wait for.
    StartAlongside::start([] { PictureAhead::decode(kFirstPicture); },
                          [] { liveMode.loadSounds(); });

    // Read before glutInit, which takes its options off the command line.
    const WindowSize size = openingWindowSize(options);
    const bool placeGiven = geometryRequest(options).place;
    glutInitErrorFunc(endOnGlutError);
    glutInitWarningFunc(warnAsGlut);
    int glutArgc = options.glutArgumentCount();
    glutInit(&glutArgc, options.glutArguments.data());
    endOnLostDisplay();
    glutInitDisplayMode(GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(size.width, size.height);
    glutCreateWindow("Chutewise");
    if (!placeGiven) {
        placeWindowOnScreen();
    }
    GlutWindowSystem windowSystem;
    ShellLoop loop(windowSystem);
    SdlPadReader pads;
    loop.readPadsFrom(&pads);
    loop.pacer().swapsWaitForDisplay = requestSwapInterval(1);

    // Orthographic, and set before any reshape can arrive.
    mainCamera.z = -50.0f;
    mainCamera.perspective = false;
    currentCamera = &mainCamera;

    runCallbacksOn(&loop);
    glutReshapeFunc(reshapeWindowCallback);
    glutDisplayFunc(displayCallback);
    glutIdleFunc(idleCallback);
    glutMouseFunc(mouseCallback);
    glutMotionFunc(motionCallback);
    glutPassiveMotionFunc(passiveMotionCallback);
    glutKeyboardFunc(keyboardCallback);
    glutKeyboardUpFunc(keyboardUpCallback);
    glutSpecialFunc(specialCallback);
    glutSpecialUpFunc(specialUpCallback);
    glutWindowStatusFunc(windowStatusCallback);
    glutCloseFunc(closeCallback);
    // Should the close callback ever return, GLUT still ends the process with code 0.
    glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_EXIT);

    StartAlongside::waitForFirst();
    HeldLines::hold();
    setWindowIdentity();
    if (watching) {
        // A watched replay plays its sounds from its first frame on: they must be loaded.
        StartAlongside::wait();
    }
    changeState(watching ? static_cast<State*>(&replayMode) : &firstState());
    loop.leaveForAfterFirstFrame([] {
        StartAlongside::wait();
        openRecords();
        HeldLines::release();
    });

    setFixedRenderState();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    glutMainLoop();
    runCallbacksOn(nullptr);
    return 0;
}
