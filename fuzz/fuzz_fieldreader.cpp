// The field reader on arbitrary bytes. The first byte chooses, bit by bit and over
// again, whether each read is a field or a whole line; the rest is the file. Every
// field, line, end test and failure must be what the reference reader gives.

#include "catalogue/fieldreader.h"
#include "fuzzcheck.h"
#include "platform/runtimeerror.h"
#include "referencereader.h"
#include "scratchfolder.h"

#include <cstddef>
#include <cstdint>

using ionora::FieldReader;
using ionora::RuntimeError;
using ionora::fuzz::decoded;
using ionora::fuzz::ReferenceReader;
using ionora::fuzz::require;
using Outcome = ReferenceReader::Outcome;

namespace {

QString failureFor(Outcome outcome)
{
    return outcome == Outcome::PastEnd ? QStringLiteral("Input past end of file")
                                       : QStringLiteral("Bad record");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    static const ionora::fuzz::ScratchFolder folder;
    const unsigned script = data[0];
    std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    folder.put(QStringLiteral("data.txt"), bytes);

    FieldReader reader(folder.filePath(QStringLiteral("data.txt")));
    ReferenceReader reference(std::move(bytes));
    // Every read takes at least one byte, so this ends; one read more than the end
    // test allows checks the failure past the end.
    for (unsigned step = 0;; ++step) {
        const bool ended = reference.atEnd();
        require(reader.atEnd() == ended, "the end test agrees");
        require(reader.atEndOfFile() == reference.atEndOfFile(), "the end-of-file test agrees");
        const bool wholeLine = (script >> (step % 8)) & 1u;
        const ReferenceReader::Result expected = wholeLine ? reference.line() : reference.field();
        try {
            const QString read = wholeLine ? reader.readLine() : reader.readField();
            require(expected.outcome == Outcome::Read, "a read that must fail fails");
            require(read == decoded(expected.text), "the field or line read is the expected one");
        } catch (const RuntimeError& error) {
            require(expected.outcome != Outcome::Read, "a read that must succeed succeeds");
            require(error.failure() == failureFor(expected.outcome), "the failure is named right");
            require(error.file() == reader.path(), "the failure names the file");
            return 0;
        }
        if (ended)
            return 0;
    }
}
