#pragma once

// Moves a node lazily: it holds changes the node has not taken yet (see Transform::Lag) and
// makes them when the node is read.
class TransformDriver {
public:
    // Makes the held changes to the node.
    virtual void Deliver() = 0;

protected:
    ~TransformDriver() = default;
};
