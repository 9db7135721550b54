#pragma once

// The states of the Modbus TCP connection to a module, as its client reports them.
enum class TcpLinkState { Closed, Connecting, Connected };
