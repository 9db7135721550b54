#pragma once

class DaliRecordTable;
class ProgramState;
class RegisterImage;
class RegisterWriteService;

// Sends the whole record table to the device as 20 confirmed runs of 50
// registers (43000..43999, ascending), driving the status bar gauge. The first
// run the device does not confirm ends the upload and asks for the serial link
// to be closed; later runs are not sent. Returns whether every run was confirmed.
bool UploadDaliRecords(const DaliRecordTable &records, RegisterImage &image, RegisterWriteService &writer,
                       ProgramState &state);
