#pragma once
// For property setters: stores the value and tells whether it changed, so
// the caller emits the property's change signal only then.

namespace hokm::client {

template <class T>
bool Assign(T& field, const T& value) {
    if (field == value) return false;
    field = value;
    return true;
}

}  // namespace hokm::client
