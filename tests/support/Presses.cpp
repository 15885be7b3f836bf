/*
 * Counts presses and, where a log is set, appends the object's name.
 */
#include "support/Presses.h"

#include "platform/scene/GameObject.h"

Presses::Presses() {
    Define("Press", &Presses::Press);
}

void Presses::Press() {
    ++count;
    if (log != nullptr) {
        log->push_back(gameObject().name());
    }
}
