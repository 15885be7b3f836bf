/*
 * Builds a shader program from two sources and owns it until destruction. The constructor compiles
 * both stages, links them and checks each result, reading the driver's log before the failed
 * object is deleted. The destructor does not run for a constructor that throws, so the failing
 * paths free their GL objects by hand.
 */
#include "platform/backend/sdl/GlesProgram.h"

#include "platform/render/RenderError.h"

#include <vector>

namespace {
std::string InfoLog(GLuint object, bool program) {
    GLint length = 0;
    if (program) {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    // The reported length counts the closing zero and is 0 when there is no log; one zeroed char
    // then still makes an empty string.
    std::vector<char> text(static_cast<std::size_t>(std::max(length, 1)));
    if (program) {
        glGetProgramInfoLog(object, length, nullptr, text.data());
    } else {
        glGetShaderInfoLog(object, length, nullptr, text.data());
    }
    return text.data();
}

GLuint Compile(GLenum stage, const char* source) {
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        std::string log = InfoLog(shader, false);
        glDeleteShader(shader);
        throw RenderError(std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                          " shader does not compile: " + log);
    }
    return shader;
}
} // namespace

GlesProgram::GlesProgram(const char* vertexSource, const char* fragmentSource) {
    GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource);
    GLuint fragment = 0;
    try {
        fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource);
    } catch (...) {
        glDeleteShader(vertex);
        throw;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vertex);
    glAttachShader(program_, fragment);
    glLinkProgram(program_);
    // Attached shaders are only marked for deletion here and go when the program does, whether or
    // not the link succeeded.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        std::string log = InfoLog(program_, true);
        glDeleteProgram(program_);
        throw RenderError("shader program does not link: " + log);
    }
}

GlesProgram::~GlesProgram() {
    glDeleteProgram(program_);
}

// Gives -1 for a name that is not an active uniform; glUniform calls ignore that location.
GLint GlesProgram::Uniform(const char* name) const {
    return glGetUniformLocation(program_, name);
}
