// The inputs saved beside the fuzz targets, fed to their harnesses as the fuzzer would: the
// seeds, and every input that once crashed, leaked, hung or broke a check (regressions/).
// A harness aborts on a broken check; the sanitizer builds catch the rest.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>

#include <string>

#include "FuzzHarnesses.h"

using ovra::fuzz::FuzzTarget;

namespace {

class SavedFuzzInputs : public ::testing::TestWithParam<FuzzTarget> {};

TEST_P(SavedFuzzInputs, RunThroughTheirHarness)
{
    const FuzzTarget& target = GetParam();
    int inputs = 0;
    for (const char* folder : target.inputFolders) {
        QDirIterator files(QString::fromUtf8(folder), QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            SCOPED_TRACE(path.toStdString());
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            const QByteArray bytes = file.readAll();
            EXPECT_EQ(target.harness(reinterpret_cast<const uint8_t*>(bytes.constData()), static_cast<size_t>(bytes.size())), 0);
            ++inputs;
        }
    }
    EXPECT_GT(inputs, 0) << "no seeds for " << target.name;
}

std::string TargetName(const ::testing::TestParamInfo<FuzzTarget>& info)
{
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(, SavedFuzzInputs, ::testing::ValuesIn(ovra::fuzz::FuzzTargets()), TargetName);

}  // namespace
