#include "render/overlay.h"

#include <GL/gl.h>

#include "render/texture.h"

bool canOverlay(const Sprite& picture) {
    GLint units = 0;
    glGetIntegerv(GL_MAX_TEXTURE_UNITS, &units);
    const Color4& c = picture.color;
    return units >= 2 && picture.texture != nullptr && picture.texture->id != -1 && picture.blend &&
           !picture.texTransform && c.r == 1.0f && c.g == 1.0f && c.b == 1.0f && c.a == 1.0f;
}

void beginOverlay(const Sprite& picture) {
    glActiveTexture(GL_TEXTURE1);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(picture.texture->id));
    // Decal: the picture's colour over what unit 0 made, weighed by the picture's alpha, which
    // is what blending the picture over that pixel gives.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_DECAL);

    // Texture coordinates follow the picture's own quad wherever a sprite puts a vertex: the eye
    // planes are fixed while the picture's placement is the current matrix.
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    picture.applyTransform();
    const GLfloat sPlane[4] = {1.0f, 0.0f, 0.0f, 0.5f};
    const GLfloat tPlane[4] = {0.0f, -1.0f, 0.0f, 0.5f};  // t = 0 along the top edge
    glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_EYE_LINEAR);
    glTexGenfv(GL_S, GL_EYE_PLANE, sPlane);
    glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_EYE_LINEAR);
    glTexGenfv(GL_T, GL_EYE_PLANE, tPlane);
    glPopMatrix();
    glEnable(GL_TEXTURE_GEN_S);
    glEnable(GL_TEXTURE_GEN_T);
    glActiveTexture(GL_TEXTURE0);
}

void endOverlay() {
    glActiveTexture(GL_TEXTURE1);
    glDisable(GL_TEXTURE_GEN_S);
    glDisable(GL_TEXTURE_GEN_T);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_TEXTURE_2D);
    glActiveTexture(GL_TEXTURE0);
}
