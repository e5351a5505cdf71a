#pragma once

#include "engine/input/input_source.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

// What an input source delivered in one poll: the poll's index (0 = the first) and its entries.
struct RecordedInputFrame {
    uint64_t frame = 0;
    std::vector<InputEvents::Entry> entries;
};

// Passes another source through and keeps, for every poll that delivered anything, what it delivered: the
// input of a session exactly as the game received it (the bot's finger, a window's mouse), for a replay.
//
//   auto recorder = std::make_shared<InputRecorder>(windowInput);
//   Input::SetSource(recorder);   ... play ...   Save(recorder->Frames());
class InputRecorder : public IInputSource {
public:
    explicit InputRecorder(std::shared_ptr<IInputSource> inner) : _inner(std::move(inner)) {}

    void Poll(InputEvents& events, float unscaledDeltaTime) override;

    // Only the polls that delivered entries, in order.
    const std::vector<RecordedInputFrame>& Frames() const { return _frames; }
    uint64_t FramesPolled() const { return _polls; }

private:
    std::shared_ptr<IInputSource> _inner;
    std::vector<RecordedInputFrame> _frames;
    uint64_t _polls = 0;
};

// Delivers recorded frames again, each on the poll of its index, and nothing on the polls between.
class InputPlayback : public IInputSource {
public:
    explicit InputPlayback(std::vector<RecordedInputFrame> frames) : _frames(std::move(frames)) {}

    void Poll(InputEvents& events, float unscaledDeltaTime) override;

    uint64_t FramesPolled() const { return _polls; }

private:
    std::vector<RecordedInputFrame> _frames;
    size_t _next = 0;
    uint64_t _polls = 0;
};

} // namespace Engine
