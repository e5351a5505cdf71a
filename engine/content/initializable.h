#pragma once

namespace Engine {

// An object bound in the Container that wants a call once every dependency of the composition is
// filled. The container calls Initialize in binding order.
class IInitializable {
public:
    virtual ~IInitializable() = default;
    virtual void Initialize() = 0;
};

} // namespace Engine
