#pragma once
// Makes the format-3 file of a formula asset: the formula generator
// typesets the asset's TeX in the asset's colour, and the result goes to
// the destination as a rendered-formula archive. The typesetting runs on
// the generator's thread, so no thread of the down-sampling pool waits for
// it. A formula that cannot be typeset leaves no file; the job ends anyway.

#include "rendering/assets/AssetFormatProducer.h"

#include <functional>

namespace sm {

class FormulaGenerator;

class FormulaOperation : public AssetFormatProducer {
public:
    // The generator is asked for when the first formula starts (by default
    // the program's, which is made then).
    explicit FormulaOperation(std::function<FormulaGenerator&()> generator);
    FormulaOperation();

    // Main thread.
    void start(const AssetInfo& asset, const QUrl& localSource, const QUrl& destination, std::function<void()> done) override;

private:
    std::function<FormulaGenerator&()> m_generator;
};

} // namespace sm
