#pragma once

#include <stdexcept>

// An operation was asked of an object that is not there (a writer made without an output).
class NilObjectException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A read or write of a stream failed.
class IOException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
