#include "daliupload.h"

#include "app/programstate.h"
#include "config/registerimage.h"
#include "dalirecordtable.h"
#include "link/registerwriteservice.h"

namespace {
constexpr int RunLength = 50;
constexpr int Runs = DaliRecordTable::RegisterCount / RunLength;
} // namespace

bool UploadDaliRecords(const DaliRecordTable &records, RegisterImage &image, RegisterWriteService &writer,
                       ProgramState &state)
{
    state.setGauge(true, 0, Runs);
    records.StoreDaliRecords(image);
    for (int run = 1; run <= Runs; ++run) {
        const int first = DaliRecordTable::FirstRegister + RunLength * (run - 1);
        // The values come from the image, which a load inside an earlier wait may
        // have replaced: the device gets what the program would save.
        for (int k = 1; k <= RunLength; ++k)
            writer.WriteBuffer(k) = image.value(first + k - 1);
        state.setGauge(true, run, Runs);
        if (!writer.WriteRegisters(quint16(first), RunLength)) {
            state.setGauge(false, run, Runs);
            state.requestSerialLinkClose();
            return false;
        }
    }
    state.setGauge(false, Runs, Runs);
    return true;
}
