// Starts a program and prints, in microseconds from its start, when its window of the given title is mapped
// on the X display and when the first drawing of that window reaches the display, then ends the program and
// prints the processor time it used (user and system) up to then.
//   startup_probe TITLE PROGRAM [ARG ...]
// Watching the display's own events costs the program nothing, unlike polling for the window.
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <set>
#include <string>

namespace {

long long nowMicroseconds() {
    timespec t{};
    ::clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
}

std::string windowName(xcb_connection_t* c, xcb_window_t window) {
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(c, 0, window, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 256);
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(c, cookie, nullptr), &std::free);
    if (!reply) return {};
    return {static_cast<const char*>(xcb_get_property_value(reply.get())),
            static_cast<size_t>(xcb_get_property_value_length(reply.get()))};
}

int fail(const char* message) {
    std::fprintf(stderr, "startup_probe: %s\n", message);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) return fail("usage: startup_probe TITLE PROGRAM [ARG ...]");
    const std::string title = argv[1];

    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) return fail("no X display");
    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(c, &xcb_damage_id);
    if (!damage || !damage->present) return fail("the display has no DAMAGE extension");
    free(xcb_damage_query_version_reply(c, xcb_damage_query_version(c, 1, 1), nullptr));
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);
    // A round trip: the server watches the root window before the program starts.
    free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));

    const long long start = nowMicroseconds();
    const pid_t child = ::fork();
    if (child < 0) return fail("cannot start the program");
    if (child == 0) {
        // What the program prints is not the measure's.
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::dup2(null, 2);
        ::execvp(argv[2], argv + 2);
        ::_exit(127);
    }

    // Each top-level window is watched for drawing from its creation, before it can be drawn.
    std::set<xcb_window_t> watched;
    xcb_window_t target = XCB_NONE;
    long long mapped = -1, painted = -1;
    const int fd = xcb_get_file_descriptor(c);
    while (painted < 0) {
        if (nowMicroseconds() - start > 30'000'000) {
            ::kill(child, SIGKILL);
            return fail("no window after 30 s");
        }
        int status = 0;
        if (::waitpid(child, &status, WNOHANG) == child)
            return fail("the program ended before its window was drawn");
        pollfd p{fd, POLLIN, 0};
        ::poll(&p, 1, 20);
        while (xcb_generic_event_t* event = xcb_poll_for_event(c)) {
            const long long at = nowMicroseconds();
            const uint8_t type = event->response_type & 0x7f;
            if (type == XCB_CREATE_NOTIFY) {
                const auto* e = reinterpret_cast<xcb_create_notify_event_t*>(event);
                if (e->parent == root && !e->override_redirect) {
                    xcb_damage_create(c, xcb_generate_id(c), e->window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
                    xcb_flush(c);
                    watched.insert(e->window);
                }
            } else if (type == XCB_MAP_NOTIFY) {
                const auto* e = reinterpret_cast<xcb_map_notify_event_t*>(event);
                if (target == XCB_NONE && watched.count(e->window) && windowName(c, e->window) == title) {
                    target = e->window;
                    mapped = at;
                }
            } else if (type == damage->first_event + XCB_DAMAGE_NOTIFY) {
                const auto* e = reinterpret_cast<xcb_damage_notify_event_t*>(event);
                if (mapped >= 0 && e->drawable == target) painted = at;
            }
            std::free(event);
        }
        if (xcb_connection_has_error(c)) return fail("the X connection broke");
    }
    // Killed at once: its processor time is that of its start-up and of its end.
    ::kill(child, SIGKILL);
    rusage usage{};
    ::wait4(child, nullptr, 0, &usage);
    xcb_disconnect(c);
    const auto micro = [](const timeval& t) {
        return static_cast<long long>(t.tv_sec) * 1000000 + t.tv_usec;
    };
    std::printf("%lld %lld %lld\n", mapped - start, painted - start,
                micro(usage.ru_utime) + micro(usage.ru_stime));
    return 0;
}
