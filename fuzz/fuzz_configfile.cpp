// A configuration file as the load reads it: the whole input is the file, read
// into the cleared image; then the DALI records are taken from the image and
// shown as the list shows them.
#include "fuzzinput.h"

#include "config/configfile.h"
#include "config/registerimage.h"
#include "dali/dalirecordcells.h"
#include "dali/dalirecordtable.h"

// Qt
#include <QBuffer>

namespace {
// Kept from one input to the next and cleared as the load clears them.
RegisterImage *image = nullptr;
DaliRecordTable *records = nullptr;
} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzzStartApplication(argc, argv);
    image = new RegisterImage;
    records = new DaliRecordTable;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    QByteArray file(reinterpret_cast<const char *>(data), qsizetype(size));
    QBuffer device(&file);
    device.open(QIODevice::ReadOnly);
    records->ClearDaliRecords();
    image->ClearRegisterImage();
    // A buffer never fails to read: only a zero byte ends the reading early,
    // and then the load refuses the file as not text and keeps what it had.
    bool notText = false;
    const bool read = ConfigFile::readImage(*image, device, &notText);
    if (read == notText || (notText && !file.contains('\0')))
        __builtin_trap();
    if (notText)
        return 0;
    records->LoadDaliRecords(*image);

    // Records the file left as they were read alike in every input: only the
    // others are shown.
    for (int n = 1; n <= DaliRecordTable::RecordCount; ++n) {
        const DaliRecord &record = records->record(n);
        if (record != DaliRecord{quint16(n)} && DaliRecordCells::rowTexts(record).size() != DaliRecordCells::ColumnCount)
            __builtin_trap();
    }
    return 0;
}
