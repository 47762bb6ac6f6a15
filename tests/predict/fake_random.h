#pragma once
// Random sources and clocks for the whim tests.

#include <QList>
#include <QTest>

#include <cstdint>

#include "predict/random_source.h"

// Gives the scripted values in a loop, and fails the test when a value is taken without a
// reseed before it.
class ScriptedRandom final : public predict::RandomSource
{
public:
    explicit ScriptedRandom(QList<double> script) : script_(std::move(script)) {}

    void reseed() override
    {
        ++reseeds;
        reseeded_ = true;
    }
    double next() override
    {
        if (!reseeded_)
            QTest::qFail("a value taken without a reseed", __FILE__, __LINE__);
        reseeded_ = false;
        return script_.at(values++ % script_.size());
    }

    int reseeds = 0;
    int values = 0;

private:
    QList<double> script_;
    bool reseeded_ = false;
};

class FrozenTicks final : public predict::TickSource
{
public:
    explicit FrozenTicks(std::uint64_t value = 123456789) : value_(value) {}
    std::uint64_t ticks() override { return value_; }

private:
    std::uint64_t value_;
};
