// The recorder's feed: each piece of the input is one datagram on port 60001,
// taken into the recorder's log and made into its line as the view shows it.
#include "fuzzinput.h"

#include "diagnostics/recorderlog.h"

namespace {
RecorderLog *recorder = nullptr;
} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzzStartApplication(argc, argv);
    recorder = new RecorderLog;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    recorder->clear();
    FuzzPieces pieces(data, size, 2);
    qsizetype taken = 0;
    while (!pieces.atEnd()) {
        const QByteArray datagram = pieces.next();
        // The first byte pauses the recorder when odd, so both states are fed.
        recorder->setPaused(!datagram.isEmpty() && (uchar(datagram[0]) & 1) && datagram[0] != '[');
        recorder->HandleFeedDatagram(QStringLiteral("10.0.0.7"), datagram);
        taken += datagram.size() <= 2001 ? 1 : 0;
    }
    for (qsizetype i = 0; i < recorder->lineCount(); ++i) {
        if (recorder->line(i).isEmpty())
            __builtin_trap(); // every line kept has its text
    }
    if (recorder->lineCount() > taken)
        __builtin_trap();
    return 0;
}
