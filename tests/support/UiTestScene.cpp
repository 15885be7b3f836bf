/*
 * Steps a bare engine by hand for UI tests, with preferences in memory and the trace caught in a
 * string stream that Take reads and empties.
 */
#include "support/UiTestScene.h"

#include "platform/storage/PrefsStore.h"

UiTestScene::UiTestScene() : engine(PrefsStore::InMemory()), scene(engine.scene()) {
    engine.SetScreenSize(1080, 1920);
    engine.trace().SetOutput(&trace_);
}

void UiTestScene::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        engine.Step(kDt);
    }
}

std::vector<nlohmann::json> UiTestScene::Take(std::string_view ev) {
    std::istringstream lines(trace_.str());
    trace_.str("");
    std::vector<nlohmann::json> records;
    std::string line;
    while (std::getline(lines, line)) {
        // A malformed line throws here, which gtest reports as a failure of the test.
        nlohmann::json record = nlohmann::json::parse(line);
        if (record.value("ev", "") == ev) {
            record.erase("t");
            record.erase("ev");
            records.push_back(std::move(record));
        }
    }
    return records;
}

glm::vec2 UiTestScene::Pixel(glm::vec2 canvas) {
    // The canvas origin is the screen's centre: (0, 0) maps to pixel (540, 960) and (-360, -640)
    // to (0, 0).
    return (canvas + glm::vec2(360.0f, 640.0f)) * 1.5f;
}
