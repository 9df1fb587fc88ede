#include "support/ftp_server.h"

#include "platform/error.h"

namespace velumo {
namespace {

constexpr const char* script = R"(
import logging, os, sys, time
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import DTPHandler, FTPHandler
from pyftpdlib.servers import FTPServer

folder, fault = sys.argv[1], int(sys.argv[2])

class Data(DTPHandler):
    ac_out_buffer_size = 1000
    def send(self, data):
        if fault and self.tot_bytes_sent >= 10000:
            time.sleep(60 if fault == 2 else 0)
            os._exit(0)
        return super().send(data)

class Control(FTPHandler):
    authorizer = DummyAuthorizer()
    auth_failed_timeout = 0.001
    dtp_handler = Data
    use_sendfile = False
    proto_cmds = {name: it for name, it in FTPHandler.proto_cmds.items() if name not in ('PORT', 'EPRT')}

Control.authorizer.add_user('tovu', 's3cret', folder)
logging.basicConfig(level=logging.CRITICAL)
server = FTPServer(('127.0.0.1', 0), Control)
print('%s:%d' % server.address, flush=True)
server.serve_forever()
)";

} // namespace

LoopbackFtpServer::LoopbackFtpServer(const QString& folder, Fault fault)
{
    qputenv("no_proxy", "127.0.0.1");
    process_.start("/usr/bin/python3", {"-c", script, folder, QString::number(static_cast<int>(fault))});
    while (!process_.canReadLine()) {
        if (!process_.waitForReadyRead(60'000))
            throw Error("The FTP server did not start: " +
                        QString::fromUtf8(process_.readAllStandardError()));
    }
    address_ = QString::fromUtf8(process_.readLine()).trimmed();
}

LoopbackFtpServer::~LoopbackFtpServer()
{
    process_.kill();
    process_.waitForFinished();
}

} // namespace velumo
