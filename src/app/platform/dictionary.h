#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <any>

// String keys to values of any kind, keeping its keys in the order they were first stored.
// An empty std::any stands for Nil.
class Dictionary {
public:
    qsizetype Count() const { return keys_.size(); }
    // The key at `index`, counted from 0 in insertion order.
    const QString& Key(qsizetype index) const { return keys_.at(index); }
    bool HasKey(const QString& key) const { return index_.contains(key); }
    // The value under `key`; throws std::out_of_range when there is none.
    const std::any& Value(const QString& key) const;
    std::any& Value(const QString& key);
    // The value under `key`, or `fallback` when there is none.
    std::any Lookup(const QString& key, const std::any& fallback = {}) const;
    // Stores under `key`: a new key goes last, an existing one keeps its place.
    void setValue(const QString& key, std::any value);

private:
    QList<QString> keys_;
    QList<std::any> values_;
    QHash<QString, qsizetype> index_;
};
