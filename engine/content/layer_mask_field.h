#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class FieldVisitor;

// A layer mask as content files write it: a list of layer names, e.g. ["Ground", "Obstacle"]. "Everything"
// stands for all 32 layers and an empty list for none; a layer without a name is written by its number
// ("18"), so a mask set in code survives a copy or a save. A name no layer has fails the load at the field.
//
// The component keeps one of these beside its uint32_t mask: copies record the names by address, so they
// must outlive the visit.
class LayerMaskField {
public:
    void Visit(FieldVisitor& visitor, std::string_view name, uint32_t& mask);

    static std::vector<std::string> ToNames(uint32_t mask);
    // The mask of the names; false, with the problem, at the first name that is not a layer.
    static bool FromNames(const std::vector<std::string>& names, uint32_t& mask, std::string& problem);

private:
    std::vector<std::string> _names;
};

} // namespace Engine
