#pragma once

#include "platform/render/Mesh.h"

#include <GLES3/gl3.h>

// One mesh in GPU memory with its vertex layout; instance attributes come from the buffer
// each draw names.
class GlesMeshBuffer {
public:
    explicit GlesMeshBuffer(const Mesh& mesh);
    GlesMeshBuffer(const GlesMeshBuffer&) = delete;
    GlesMeshBuffer& operator=(const GlesMeshBuffer&) = delete;
    ~GlesMeshBuffer();

    // Draws count instances whose model matrices and colours start at byte offset of the
    // instance buffer.
    void DrawInstances(GLuint instances, GLsizei count, std::size_t offset) const;

private:
    GLuint vao_ = 0;
    GLuint vertices_ = 0;
    GLuint indices_ = 0;
    GLsizei indexCount_ = 0;
};
