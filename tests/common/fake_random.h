#pragma once
// The random source and tick clock that tests use in place of the real ones.

#include <QList>
#include <QTest>

#include <cstdint>

#include "predict/random_source.h"

namespace testsupport {

// Gives the scripted values in a loop, and fails the test when a value is taken without a
// reseed before it.
class ScriptedRandom final : public predict::RandomSource
{
public:
    explicit ScriptedRandom(QList<double> script = {0.01, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8,
                                                    0.9})
        : script_(std::move(script))
    {
    }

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

} // namespace testsupport
