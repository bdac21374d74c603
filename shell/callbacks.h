#pragma once

class ShellLoop;

// GLUT calls plain functions; each of these hands its event to the shell loop that main set
// with runCallbacksOn. Before one is set, and after it is taken away, they do nothing.
void runCallbacksOn(ShellLoop* loop);

void displayCallback();
void idleCallback();
void mouseCallback(int button, int buttonState, int x, int y);
void motionCallback(int x, int y);
void passiveMotionCallback(int x, int y);
void keyboardCallback(unsigned char key, int x, int y);
void keyboardUpCallback(unsigned char key, int x, int y);
void specialCallback(int key, int x, int y);
void specialUpCallback(int key, int x, int y);
void windowStatusCallback(int status);
void closeCallback();
void reshapeWindowCallback(int width, int height);
