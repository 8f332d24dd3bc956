// A session manager for the X server checks: the server side of XSMP (libSM over libICE), as a
// desktop's session manager speaks it to the game, driven by commands on stdin.
//
//   xsmp_manager <ICE authority file>
//
// It listens on a local socket of its own, writes the cookie that admits a client to the given
// file (the client's ICEAUTHORITY) and prints "SESSION_MANAGER=<address>". Then, one a line:
//   checkpoint  "save yourself" without shutdown to every client; SaveComplete after its done
//   shutdown    "save yourself" with shutdown; "die" after a done that succeeded
//   quit        ends the manager, as the end of its input and SIGTERM do
// What the clients say is printed as it comes: "registered", "interact-request" (granted at
// once), "interact-done cancel=0|1", "phase2-request" (granted), "save-yourself-request",
// "save-yourself-done success=0|1", "closed" (the client closed the connection), "lost" (the
// connection broke; "rejected" before it was set up), and what the manager sent: "sent
// checkpoint", "sent shutdown", "sent die", "sent shutdown-cancelled".
#include <X11/SM/SMlib.h>
// After SMlib.h, which brings the X types that it uses.
#include <X11/ICE/ICEutil.h>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <csignal>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct TClient {
    IceConn ice = nullptr;
    SmsConn sms = nullptr;
    bool registered = false;
    bool shuttingDown = false;
};

std::vector<TClient> clients;
int nextClientNumber = 1;
volatile std::sig_atomic_t stopped = 0;

void onStop(int)
{
    stopped = 1;
}

void say(const char* line)
{
    std::printf("%s\n", line);
    std::fflush(stdout);
}

TClient* clientOf(SmsConn sms)
{
    for (TClient& c : clients)
        if (c.sms == sms)
            return &c;
    return nullptr;
}

// A broken connection is reported by IceProcessMessages; the default handler would exit.
void onIoError(IceConn) {}

Status registerClient(SmsConn sms, SmPointer, char* previousId)
{
    std::free(previousId);
    if (char* id = SmsGenerateClientID(sms)) {
        SmsRegisterClientReply(sms, id);
        std::free(id);
    } else {
        std::string made = "1morbixcheck" + std::to_string(getpid()) + "_" + std::to_string(nextClientNumber++);
        SmsRegisterClientReply(sms, made.data());
    }
    if (TClient* c = clientOf(sms))
        c->registered = true;
    say("registered");
    return 1;
}

void interactRequest(SmsConn sms, SmPointer, int)
{
    say("interact-request");
    SmsInteract(sms);
}

void interactDone(SmsConn, SmPointer, Bool cancelShutdown)
{
    say(cancelShutdown ? "interact-done cancel=1" : "interact-done cancel=0");
}

void saveYourselfRequest(SmsConn, SmPointer, int, Bool, int, Bool, Bool)
{
    say("save-yourself-request");
}

void phase2Request(SmsConn sms, SmPointer)
{
    say("phase2-request");
    SmsSaveYourselfPhase2(sms);
}

void saveYourselfDone(SmsConn sms, SmPointer, Bool success)
{
    say(success ? "save-yourself-done success=1" : "save-yourself-done success=0");
    TClient* c = clientOf(sms);
    if (!c)
        return;
    if (!c->shuttingDown) {
        SmsSaveComplete(sms);
    } else if (success) {
        SmsDie(sms);
        say("sent die");
    } else {
        c->shuttingDown = false;
        SmsShutdownCancelled(sms);
        say("sent shutdown-cancelled");
    }
}

void closeConnection(SmsConn sms, SmPointer, int count, char** reasons)
{
    SmFreeReasons(count, reasons);
    say("closed");
    IceConn ice = SmsGetIceConnection(sms);
    SmsCleanUp(sms);
    IceSetShutdownNegotiation(ice, False);
    IceCloseConnection(ice);
}

void setProperties(SmsConn, SmPointer, int count, SmProp** props)
{
    for (int i = 0; i < count; ++i)
        SmFreeProperty(props[i]);
    std::free(props);
}

void deleteProperties(SmsConn, SmPointer, int count, char** names)
{
    for (int i = 0; i < count; ++i)
        std::free(names[i]);
    std::free(names);
}

void getProperties(SmsConn sms, SmPointer)
{
    SmsReturnProperties(sms, 0, nullptr);
}

Status newClient(SmsConn sms, SmPointer managerData, unsigned long* mask, SmsCallbacks* callbacks, char**)
{
    IceConn ice = SmsGetIceConnection(sms);
    for (TClient& c : clients)
        if (c.ice == ice)
            c.sms = sms;
    *mask = SmsRegisterClientProcMask | SmsInteractRequestProcMask | SmsInteractDoneProcMask |
            SmsSaveYourselfRequestProcMask | SmsSaveYourselfP2RequestProcMask | SmsSaveYourselfDoneProcMask |
            SmsCloseConnectionProcMask | SmsSetPropertiesProcMask | SmsDeletePropertiesProcMask |
            SmsGetPropertiesProcMask;
    callbacks->register_client = {registerClient, managerData};
    callbacks->interact_request = {interactRequest, managerData};
    callbacks->interact_done = {interactDone, managerData};
    callbacks->save_yourself_request = {saveYourselfRequest, managerData};
    callbacks->save_yourself_phase2_request = {phase2Request, managerData};
    callbacks->save_yourself_done = {saveYourselfDone, managerData};
    callbacks->close_connection = {closeConnection, managerData};
    callbacks->set_properties = {setProperties, managerData};
    callbacks->delete_properties = {deleteProperties, managerData};
    callbacks->get_properties = {getProperties, managerData};
    return 1;
}

// Every listener admits a client that shows the cookie, for the ICE connection and for XSMP
// on it, and no other: the cookie goes to the authority file that only this user reads.
bool writeCookies(const char* path, int count, IceListenObj* listeners)
{
    char* cookie = IceGenerateMagicCookie(16);
    const int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    FILE* file = fd >= 0 ? fdopen(fd, "w") : nullptr;
    if (!cookie || !file)
        return false;
    bool written = true;
    char cookieName[] = "MIT-MAGIC-COOKIE-1";
    char noData[] = "";
    for (int i = 0; i < count; ++i) {
        char* address = IceGetListenConnectionString(listeners[i]);
        for (const char* name : {"ICE", "XSMP"}) {
            char* protocol = const_cast<char*>(name);
            // ICE keeps a copy of what it is given.
            IceAuthDataEntry data = {protocol, address, cookieName, 16, cookie};
            IceSetPaAuthData(1, &data);
            IceAuthFileEntry entry = {protocol, 0, noData, address, cookieName, 16, cookie};
            written = IceWriteAuthFileEntry(file, &entry) && written;
        }
        std::free(address);
    }
    std::free(cookie);
    return std::fclose(file) == 0 && written;
}

void sendSaveYourself(bool shutdown)
{
    for (TClient& c : clients)
        if (c.registered) {
            c.shuttingDown = shutdown;
            SmsSaveYourself(c.sms, SmSaveBoth, shutdown, SmInteractStyleAny, False);
        }
    say(shutdown ? "sent shutdown" : "sent checkpoint");
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <ICE authority file>\n", argv[0]);
        return 2;
    }
    char error[256] = {};
    IceSetIOErrorHandler(onIoError);
    if (!SmsInitialize("morbix-check", "1.0", newClient, nullptr, nullptr, sizeof error, error)) {
        std::fprintf(stderr, "SmsInitialize: %s\n", error);
        return 1;
    }
    // A name and no number: only the local socket listens, no TCP port.
    const std::string name = "morbix-check-" + std::to_string(getpid());
    int count = 0;
    IceListenObj* listeners = nullptr;
    if (!IceListenForWellKnownConnections(const_cast<char*>(name.c_str()), &count, &listeners, sizeof error, error) ||
        count == 0) {
        std::fprintf(stderr, "IceListenForWellKnownConnections: %s\n", error);
        return 1;
    }
    if (!writeCookies(argv[1], count, listeners)) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    char* address = IceComposeNetworkIdList(count, listeners);
    std::printf("SESSION_MANAGER=%s\n", address);
    std::fflush(stdout);
    std::free(address);

    // SIGTERM ends the manager as "quit" does; it is let in only while the manager waits.
    sigset_t blocked, waiting;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGTERM);
    sigprocmask(SIG_BLOCK, &blocked, &waiting);
    sigdelset(&waiting, SIGTERM);
    struct sigaction action = {};
    action.sa_handler = onStop;
    sigaction(SIGTERM, &action, nullptr);

    std::string input;
    bool quitting = false;
    while (!quitting && !stopped) {
        std::vector<pollfd> fds;
        fds.push_back({STDIN_FILENO, POLLIN, 0});
        const size_t firstListener = fds.size();
        for (int i = 0; i < count; ++i)
            fds.push_back({IceGetListenConnectionNumber(listeners[i]), POLLIN, 0});
        const size_t firstClient = fds.size();
        for (const TClient& c : clients)
            fds.push_back({IceConnectionNumber(c.ice), POLLIN, 0});
        if (ppoll(fds.data(), fds.size(), nullptr, &waiting) < 0)
            continue;

        if (fds[0].revents) {
            char buffer[256];
            const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
            quitting = n <= 0;
            input.append(buffer, size_t(std::max<ssize_t>(n, 0)));
            for (size_t end; !quitting && (end = input.find('\n')) != std::string::npos; input.erase(0, end + 1)) {
                const std::string command = input.substr(0, end);
                if (command == "checkpoint")
                    sendSaveYourself(false);
                else if (command == "shutdown")
                    sendSaveYourself(true);
                else if (command == "quit")
                    quitting = true;
                else
                    std::fprintf(stderr, "unknown command: %s\n", command.c_str());
            }
        }
        for (int i = 0; i < count; ++i)
            if (fds[firstListener + size_t(i)].revents & POLLIN) {
                IceAcceptStatus status;
                if (IceConn ice = IceAcceptConnection(listeners[i], &status); ice && status == IceAcceptSuccess)
                    clients.push_back({.ice = ice});
            }
        const size_t polled = fds.size() - firstClient;
        for (size_t i = 0; i < polled; ++i) {
            if (!fds[firstClient + i].revents)
                continue;
            TClient& c = clients[i];
            const IceProcessMessagesStatus status = IceProcessMessages(c.ice, nullptr, nullptr);
            if (status == IceProcessMessagesConnectionClosed) {
                c.ice = nullptr;
            } else if (status == IceProcessMessagesIOError || IceConnectionStatus(c.ice) == IceConnectRejected) {
                say(c.registered ? "lost" : "rejected");
                if (c.sms)
                    SmsCleanUp(c.sms);
                IceSetShutdownNegotiation(c.ice, False);
                IceCloseConnection(c.ice);
                c.ice = nullptr;
            }
        }
        std::erase_if(clients, [](const TClient& c) { return c.ice == nullptr; });
    }
    for (const TClient& c : clients) {
        if (c.sms)
            SmsCleanUp(c.sms);
        IceSetShutdownNegotiation(c.ice, False);
        IceCloseConnection(c.ice);
    }
    // The socket's file goes with its listener.
    IceFreeListenObjs(count, listeners);
    return 0;
}
