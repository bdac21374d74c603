// The least a program pays to show the game's first frame: the window of bench/bare_window.cpp
// showing the title picture, decoded by DevIL on a second thread while the window opens and
// uploaded through ILUT, as the game does, and nothing else (no sound, no font, no game).
// bench/startup.sh compares the game's start with this one's. Run from the game's folder.
#include <GL/freeglut.h>
#include <IL/il.h>
#define ILUT_USE_OPENGL
#include <IL/ilut.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

namespace {

ILuint picture = 0;
GLuint texture = 0;

void decode() {
    std::ifstream file("img/splash.jpg", std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(file)),
                                  std::istreambuf_iterator<char>());
    ilInit();
    ilGenImages(1, &picture);
    ilBindImage(picture);
    if (ilLoadL(IL_JPG, bytes.data(), static_cast<ILuint>(bytes.size())) != IL_TRUE) {
        std::fprintf(stderr, "title_window: img/splash.jpg did not decode\n");
    }
}

void display() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f);
    glVertex2f(-1.0f, -1.0f);
    glTexCoord2f(1.0f, 0.0f);
    glVertex2f(1.0f, -1.0f);
    glTexCoord2f(1.0f, 1.0f);
    glVertex2f(1.0f, 1.0f);
    glTexCoord2f(0.0f, 1.0f);
    glVertex2f(-1.0f, 1.0f);
    glEnd();
    glutSwapBuffers();
}

}  // namespace

int main(int argc, char** argv) {
    std::thread decoding(decode);
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(800, 600);
    glutCreateWindow("title window");
    decoding.join();

    ilutRenderer(ILUT_OPENGL);
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    ilutGLTexImage(0);

    glutDisplayFunc(display);
    glutMainLoop();
    return 0;
}
