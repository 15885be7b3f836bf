#include "platform/ui/TraceActive.h"

#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"

#include <nlohmann/json.hpp>

void TraceActive::OnEnable() {
    RecordIfChanged(true);
}

// While the object is torn down or only this component is switched off, the object is
// still active in the hierarchy; neither is a change the player sees.
void TraceActive::OnDisable() {
    if (!gameObject().activeInHierarchy()) {
        RecordIfChanged(false);
    }
}

void TraceActive::RecordIfChanged(bool value) {
    if (recorded_ == value) {
        return;
    }
    recorded_ = value;
    Trace& trace = Engine::Current().trace();
    if (trace.enabled()) {
        trace.Record("active", {{"name", gameObject().name()}, {"value", value}});
    }
}
