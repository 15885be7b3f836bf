#pragma once

#include "platform/render/Mesh.h"
#include "platform/render/ShadowReach.h"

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
    // The box round the mesh's vertices.
    const ShadowReach::Box& bounds() const { return bounds_; }

private:
    ShadowReach::Box bounds_{glm::vec3(0.0f), glm::vec3(0.0f)};
    GLuint vao_ = 0;
    GLuint vertices_ = 0;
    GLuint indices_ = 0;
    GLsizei indexCount_ = 0;
};
