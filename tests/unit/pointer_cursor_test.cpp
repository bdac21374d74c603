#include "modes/pointer_cursor.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include "support/gl_test_context.h"

namespace {

// Each test runs in a process of its own: here GLUT has not been set up at all.
TEST(PointerCursorTest, BeforeGlutIsSetUpDoesNothing) {
    ASSERT_EQ(glutGet(GLUT_INIT_STATE), 0);
    showCursor(GLUT_CURSOR_CROSSHAIR);
    EXPECT_EQ(glutGet(GLUT_INIT_STATE), 0);
}

TEST(PointerCursorTest, ShowsTheCursorOverTheCurrentWindow) {
    ensureGLContext();
    for (const int cursor :
         {GLUT_CURSOR_CROSSHAIR, GLUT_CURSOR_INFO, GLUT_CURSOR_CROSSHAIR, GLUT_CURSOR_INHERIT}) {
        showCursor(cursor);
        EXPECT_EQ(glutGet(GLUT_WINDOW_CURSOR), cursor);
    }
}

}  // namespace
