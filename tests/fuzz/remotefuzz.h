#pragma once

// What the remote surfaces' fuzz targets share: a failed check ends the
// run, the store a request is decoded against, and what any decoded
// request must hold.

#include "remote/oscrequest.h"
#include "state/store.h"

#include <cstdlib>

namespace zel::fuzz {

inline void Check(bool condition)
{
    if (!condition)
        std::abort();
}

inline const ParameterStore &Store()
{
    static const ParameterStore *const store = [] {
        auto *s = new ParameterStore; // lives as long as the fuzzer
        SetStartValues(*s);
        return s;
    }();
    return *store;
}

// A field request names a row its field has; an error says why.
inline void CheckRequest(const RemoteRequest &request)
{
    if (request.kind == RemoteRequest::Kind::FieldSet)
        Check(request.row >= 0 && request.row < FieldRows(request.field));
    if (request.kind == RemoteRequest::Kind::Error)
        Check(!request.error.isEmpty());
}

} // namespace zel::fuzz
