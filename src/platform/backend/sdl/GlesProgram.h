#pragma once

#include <GLES3/gl3.h>
#include <string>

// A linked shader program; throws RenderError with the driver's log when a stage does not
// compile or the program does not link.
class GlesProgram {
public:
    GlesProgram(const char* vertexSource, const char* fragmentSource);
    GlesProgram(const GlesProgram&) = delete;
    GlesProgram& operator=(const GlesProgram&) = delete;
    ~GlesProgram();

    GLuint id() const { return program_; }
    GLint Uniform(const char* name) const;

private:
    GLuint program_ = 0;
};
