/*
 * Uploads a mesh once and draws many instances of it per call. The constructor's vertex array
 * keeps the vertex layout and the index buffer; the instance attributes are only enabled there,
 * and DrawInstances points them at the caller's buffer on each draw. Construction, drawing and
 * destruction all need the GL context to be current.
 */
#include "platform/backend/sdl/GlesMeshBuffer.h"

#include "platform/render/RenderFrame.h"

#include <cstdint>

namespace {
// Attribute slots shared with the scene shader.
constexpr GLuint kPosition = 0;
constexpr GLuint kNormal = 1;
// A matrix attribute takes one slot per column, so the model fills 2 to 5 and the colour comes at
// 6.
constexpr GLuint kModel = 2;
constexpr GLuint kColor = 6;

const void* Offset(std::size_t bytes) {
    return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(bytes));
}
} // namespace

// Sixteen floats of matrix and four of colour, 80 bytes with no padding.
static_assert(sizeof(RenderFrame::Instance) == 20 * sizeof(float),
              "instances are uploaded as they lie in memory");

GlesMeshBuffer::GlesMeshBuffer(const Mesh& mesh)
    : indexCount_(static_cast<GLsizei>(mesh.indices().size())) {
    if (!mesh.vertices().empty()) {
        // Starting from a real vertex keeps the origin out: a mesh from 2 to 3 on an axis would
        // otherwise get 0 to 3. An empty mesh keeps the zero box.
        bounds_ = {mesh.vertices().front().position, mesh.vertices().front().position};
    }
    for (const Mesh::Vertex& vertex : mesh.vertices()) {
        bounds_.low = glm::min(bounds_.low, vertex.position);
        bounds_.high = glm::max(bounds_.high, vertex.position);
    }
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vertices_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.vertices().size() * sizeof(Mesh::Vertex)),
                 mesh.vertices().data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(kPosition);
    glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(Mesh::Vertex),
                          Offset(offsetof(Mesh::Vertex, position)));
    glEnableVertexAttribArray(kNormal);
    glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, sizeof(Mesh::Vertex),
                          Offset(offsetof(Mesh::Vertex, normal)));
    glGenBuffers(1, &indices_);
    // The bound vertex array records this binding, so vao_ must be bound before it.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.indices().size() * sizeof(std::uint32_t)),
                 mesh.indices().data(), GL_STATIC_DRAW);
    // The four columns of the model matrix and the colour advance once per instance.
    for (GLuint i = 0; i < 5; ++i) {
        glEnableVertexAttribArray(kModel + i);
        glVertexAttribDivisor(kModel + i, 1);
    }
    glBindVertexArray(0);
}

GlesMeshBuffer::~GlesMeshBuffer() {
    glDeleteBuffers(1, &indices_);
    glDeleteBuffers(1, &vertices_);
    glDeleteVertexArrays(1, &vao_);
}

void GlesMeshBuffer::DrawInstances(GLuint instances, GLsizei count, std::size_t offset) const {
    glBindVertexArray(vao_);
    // Must come before the pointer calls, as each captures the buffer bound at that moment.
    glBindBuffer(GL_ARRAY_BUFFER, instances);
    const auto stride = static_cast<GLsizei>(sizeof(RenderFrame::Instance));
    // Column 2 lies 32 bytes into its instance; a batch starting at instance 3 passes offset 240.
    for (GLuint column = 0; column < 4; ++column) {
        glVertexAttribPointer(kModel + column, 4, GL_FLOAT, GL_FALSE, stride,
                              Offset(offset + column * 4 * sizeof(float)));
    }
    glVertexAttribPointer(kColor, 4, GL_FLOAT, GL_FALSE, stride,
                          Offset(offset + offsetof(RenderFrame::Instance, color)));
    glDrawElementsInstanced(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr, count);
    glBindVertexArray(0);
}
