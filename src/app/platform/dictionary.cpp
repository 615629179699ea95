/*
 * Keeps keys and values in parallel lists in insertion order, with a hash from each key to its
 * list position; no entry is ever removed, so stored positions stay valid.
 */
#include "app/platform/dictionary.h"

#include <stdexcept>

const std::any& Dictionary::Value(const QString& key) const {
    const auto it = index_.constFind(key);
    if (it == index_.constEnd()) {
        throw std::out_of_range("no key " + key.toStdString());
    }
    return values_.at(*it);
}

std::any& Dictionary::Value(const QString& key) {
    // Reuses the const lookup, so it throws the same std::out_of_range for an absent key.
    return const_cast<std::any&>(std::as_const(*this).Value(key));
}

std::any Dictionary::Lookup(const QString& key, const std::any& fallback) const {
    const auto it = index_.constFind(key);
    return it == index_.constEnd() ? fallback : values_.at(*it);
}

void Dictionary::setValue(const QString& key, std::any value) {
    const auto it = index_.constFind(key);
    if (it != index_.constEnd()) {
        values_[*it] = std::move(value);
        return;
    }
    index_.insert(key, keys_.size());
    keys_.append(key);
    values_.append(std::move(value));
}
