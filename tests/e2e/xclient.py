"""A plain X client beside the program under test, for what xdotool cannot do: ask a window
whether its program still answers (_NET_WM_PING), see who owns CLIPBOARD and PRIMARY, drop
their owners, own one of them with a text, as another program that copied would, read what the
program itself offers on one, and drop a text on a window as another program's drag does (XDND).
Texts of any length go both ways: past the server's largest request they go in increments
(INCR), as the ICCCM says.

Needs python-xlib (Debian's python3-xlib), so run it with Debian's Python.
"""
import threading
import time

from Xlib import X, Xatom, display as xdisplay, error as xerror
from Xlib.protocol import event as xevent, request as xrequest

SELECTIONS = ("CLIPBOARD", "PRIMARY")
# Bytes a property is changed by at most: well inside the largest request of a server without
# BIG-REQUESTS (256 KiB), which python-xlib does not use.
CHUNK = 128 * 1024


class XClient:
    def __init__(self, display_name):
        self.display = xdisplay.Display(display_name)
        self.root = self.display.screen().root
        # A program answers a ping by sending it on to the root window for the root's structure
        # events, which any client may select.
        self.root.change_attributes(event_mask=X.StructureNotifyMask)
        self.atom = lambda name: self.display.intern_atom(name)
        self.serial = 0
        self.owners = []

    def close(self):
        for owner in self.owners:
            owner.stop()
        self.display.close()

    def ping(self, window, timeout):
        """Seconds until the program that owns `window` answered a _NET_WM_PING, or None when
        it did not answer within `timeout`. Only its event loop answers, so an answer means the
        program is not stuck."""
        self.serial += 1
        window_id = int(window, 0) if isinstance(window, str) else window
        protocols, ping = self.atom("WM_PROTOCOLS"), self.atom("_NET_WM_PING")
        target = self.display.create_resource_object("window", window_id)
        message = xevent.ClientMessage(window=target, client_type=protocols,
                                       data=(32, [ping, self.serial, window_id, 0, 0]))
        start = time.monotonic()
        target.send_event(message, event_mask=X.NoEventMask)
        self.display.flush()
        while time.monotonic() - start < timeout:
            while self.display.pending_events():
                answer = self.display.next_event()
                if (answer.type == X.ClientMessage and answer.client_type == protocols and
                        answer.data[1][0] == ping and answer.data[1][1] == self.serial):
                    return time.monotonic() - start
            time.sleep(0.002)
        return None

    def grabbed(self):
        """Which of the pointer and the keyboard another client holds grabbed (a drag holds the
        pointer, an open menu both), for a failure's message: each is grabbed and let go."""
        held = []
        pointer = self.root.grab_pointer(False, 0, X.GrabModeAsync, X.GrabModeAsync, X.NONE,
                                         X.NONE, X.CurrentTime)
        if pointer == X.GrabSuccess:
            self.display.ungrab_pointer(X.CurrentTime)
        else:
            held.append("pointer")
        keyboard = self.root.grab_keyboard(False, X.GrabModeAsync, X.GrabModeAsync,
                                           X.CurrentTime)
        if keyboard == X.GrabSuccess:
            self.display.ungrab_keyboard(X.CurrentTime)
        else:
            held.append("keyboard")
        self.display.sync()
        return held

    def window_under_pointer(self):
        """The innermost window under the pointer, as a string like xdotool's: a Qt program's
        top-level window itself where nothing lies over it (its widgets have no windows)."""
        window, child = self.root, self.root.query_pointer().child
        while child:
            window, child = child, child.query_pointer().child
        return str(window.id)

    def describe(self, window):
        """A window's title, class, geometry and kind, for a failure's message."""
        target = self.display.create_resource_object("window", int(window))
        try:
            attributes = target.get_attributes()
            geometry = target.get_geometry()
            name = target.get_full_text_property(self.atom("_NET_WM_NAME")) or \
                target.get_wm_name()
            kind = ("override-redirect " if attributes.override_redirect else "") + \
                ("mapped" if attributes.map_state == X.IsViewable else "not viewable")
            return (f"{window} {name!r} class {target.get_wm_class()} {geometry.width}x"
                    f"{geometry.height}+{geometry.x}+{geometry.y}, {kind}")
        except xerror.XError as failure:
            return f"{window} ({failure.__class__.__name__})"

    def handled(self, window, timeout):
        """Waits until the program that owns `window` has handled the input sent to it before this
        call; False when it did not within `timeout`.

        Qt answers a ping as it reads it off the connection, before it hands the input read in
        the same turn of its event loop on to its widgets, where a key does its work (a paste
        shows its dialog there). A ping sent only once the first is answered reaches a loop that
        has read that input already, and is answered once the turn that hands it on is over.
        Each turn reads until nothing more is waiting, so a program held up right after its
        first answer could read the second ping in that same turn: a third ping, sent only once
        the second is answered, closes that gap as well."""
        deadline = time.monotonic() + timeout
        for _ in range(3):
            if self.ping(window, max(deadline - time.monotonic(), 0.0)) is None:
                return False
        return True

    def focused(self):
        """The window holding the keyboard focus (a Qt program's top-level window itself), as a
        string like xdotool's, or None."""
        focus = self.display.get_input_focus().focus
        return None if isinstance(focus, int) else str(focus.id)

    def windows_named(self, title):
        """Every window in the whole tree whose title is `title`, managed or not: a window the
        program has just shown may not be on the window manager's list yet."""
        found, pending = [], [self.root]
        utf8, name_atom = self.atom("UTF8_STRING"), self.atom("_NET_WM_NAME")
        while pending:
            window = pending.pop()
            try:
                name = window.get_full_property(name_atom, utf8)
                children = window.query_tree().children
            except xerror.BadWindow:
                continue  # gone meanwhile
            if name is not None and name.value.decode(errors="replace") == title:
                found.append(str(window.id))
            pending.extend(children)
        return found

    def mapped(self, window):
        """Whether `window` exists and its program has it mapped: a window the program hides is
        unmapped at once, before the window manager takes it off its list."""
        try:
            target = self.display.create_resource_object("window", int(window))
            return target.get_attributes().map_state != X.IsUnmapped
        except xerror.BadWindow:
            return False

    def menus_up(self, program_window):
        """The popup menus of the program that owns `program_window` on the screen: its mapped
        top-level windows that no window manager frames (override-redirect). Its windows are
        told by their numbers, which the server gives each client from a base of its own."""
        mask = self.display.display.info.resource_id_mask
        base = int(program_window) & ~mask
        found = []
        for window in self.root.query_tree().children:
            if window.id & ~mask != base:
                continue
            try:
                attributes = window.get_attributes()
            except xerror.BadWindow:
                continue
            if attributes.map_state == X.IsViewable and attributes.override_redirect:
                found.append(str(window.id))
        return found

    def windows_titled(self, title):
        """The managed windows (the window manager's _NET_CLIENT_LIST) whose title is `title`:
        one round trip each instead of a search of the whole window tree."""
        clients = self.root.get_full_property(self.atom("_NET_CLIENT_LIST"), Xatom.WINDOW)
        found = []
        for window_id in (clients.value if clients else []):
            window = self.display.create_resource_object("window", window_id)
            try:
                name = window.get_full_property(self.atom("_NET_WM_NAME"),
                                                self.atom("UTF8_STRING"))
            except xerror.BadWindow:
                continue  # gone meanwhile
            if name is not None and name.value.decode(errors="replace") == title:
                found.append(str(window_id))
        return found

    def selection_owner(self, name):
        """The window owning selection `name`, or 0 when nothing owns it."""
        owner = self.display.get_selection_owner(self.atom(name))
        return 0 if owner in (X.NONE, None) else owner.id

    def drop_selections(self):
        """Leaves CLIPBOARD and PRIMARY with no owner, as on a desktop where nothing has been
        copied (any client may do this; the owner is told it lost them)."""
        for owner in self.owners:
            owner.stop()
        self.owners = []
        for name in SELECTIONS:
            xrequest.SetSelectionOwner(display=self.display.display, window=X.NONE,
                                       selection=self.atom(name), time=X.CurrentTime)
        self.display.sync()

    def offer_text(self, name, text):
        """Owns selection `name` with `text` until drop_selections(), answering requests for it
        in UTF-8, as a program that copied the text does. None offers no format at all."""
        owner = _TextOwner(self.display.get_display_name(), name, text)
        self.owners.append(owner)
        owner.ready.wait(5)
        return owner

    def read_text(self, name, timeout=60.0):
        """The text the owner of selection `name` offers as UTF-8, or None when it offers none."""
        d = xdisplay.Display(self.display.get_display_name())
        try:
            return _read_selection(d, name, timeout)
        finally:
            d.close()

    def drop_text(self, target, root_x, root_y, text, timeout=60.0):
        """Drags `text` from a window of this client onto the X window `target` at root position
        (`root_x`, `root_y`) and drops it there, as another program's drag and drop does (XDND
        version 5, copy action). None offers no format. True when the target took the drop."""
        d = xdisplay.Display(self.display.get_display_name())
        try:
            return _drop(d, int(target, 0) if isinstance(target, str) else target, root_x, root_y,
                         text, timeout)
        finally:
            d.close()


def _targets(d):
    atom = d.intern_atom
    return atom("TARGETS"), [atom("UTF8_STRING"), atom("text/plain;charset=utf-8"), Xatom.STRING]


def _answer(d, request, data, incremental):
    """Answers one SelectionRequest for `data` (bytes, or None for no format); a text longer than
    a chunk starts an increment transfer, recorded in `incremental`."""
    targets, texts = _targets(d)
    prop = request.property or request.target
    if request.target == targets:
        request.requestor.change_property(prop, Xatom.ATOM, 32,
                                          [targets] + (texts if data is not None else []))
    elif data is not None and request.target in texts:
        if len(data) > CHUNK:
            request.requestor.change_attributes(event_mask=X.PropertyChangeMask)
            request.requestor.change_property(prop, d.intern_atom("INCR"), 32, [len(data)])
            incremental[(request.requestor.id, prop)] = [request.requestor, request.target,
                                                         data, 0]
        else:
            request.requestor.change_property(prop, request.target, 8, data)
    else:
        prop = X.NONE
    request.requestor.send_event(xevent.SelectionNotify(
        time=request.time, requestor=request.requestor, selection=request.selection,
        target=request.target, property=prop))
    d.flush()


def _go_on(d, notice, incremental):
    """Writes the next chunk of an increment transfer once the requestor took the last one."""
    if notice.type != X.PropertyNotify or notice.state != X.PropertyDelete:
        return
    key = (notice.window.id, notice.atom)
    if key not in incremental:
        return
    requestor, target, data, sent = incremental[key]
    chunk = data[sent:sent + CHUNK]
    requestor.change_property(notice.atom, target, 8, chunk)
    if chunk:
        incremental[key][3] = sent + len(chunk)
    else:
        del incremental[key]
        requestor.change_attributes(event_mask=X.NoEventMask)
    d.flush()


def _read_selection(d, name, timeout):
    atom = d.intern_atom
    window = d.screen().root.create_window(0, 0, 1, 1, 0, X.CopyFromParent,
                                           event_mask=X.PropertyChangeMask)
    prop, utf8 = atom("MONTHCHART_TEST_READ"), atom("UTF8_STRING")
    window.convert_selection(atom(name), utf8, prop, X.CurrentTime)
    d.flush()
    deadline = time.monotonic() + timeout

    def next_event():
        while time.monotonic() < deadline:
            if d.pending_events():
                return d.next_event()
            time.sleep(0.001)
        raise AssertionError(f"no answer from the owner of {name} within {timeout} s")

    while True:
        notice = next_event()
        if notice.type == X.SelectionNotify:
            break
    if notice.property == X.NONE:
        return None
    reply = window.get_full_property(prop, X.AnyPropertyType, sizehint=CHUNK)
    if reply is None:
        return None
    if reply.property_type != atom("INCR"):
        window.delete_property(prop)
        return bytes(reply.value).decode()
    window.delete_property(prop)  # tells the owner to send the first chunk
    d.flush()
    data = bytearray()
    while True:
        notice = next_event()
        if notice.type != X.PropertyNotify or notice.state != X.PropertyNewValue:
            continue
        chunk = window.get_full_property(prop, X.AnyPropertyType, sizehint=CHUNK)
        window.delete_property(prop)
        d.flush()
        if chunk is None or not chunk.value:
            return bytes(data).decode()
        data += bytes(chunk.value)


def _drop(d, target_id, root_x, root_y, text, timeout):
    atom = d.intern_atom
    source = d.screen().root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
    target = d.create_resource_object("window", target_id)
    selection = atom("XdndSelection")
    source.set_selection_owner(selection, X.CurrentTime)
    data = text.encode() if text is not None else None
    _, texts = _targets(d)
    offered = texts if data is not None else []

    def message(kind, *values):
        values = list(values) + [0] * (5 - len(values))
        target.send_event(xevent.ClientMessage(window=target, client_type=atom(kind),
                                               data=(32, values)), event_mask=X.NoEventMask)
        d.flush()

    message("XdndEnter", source.id, 5 << 24, *(offered + [0, 0, 0])[:3])
    message("XdndPosition", source.id, 0, (root_x << 16) | root_y, X.CurrentTime,
            atom("XdndActionCopy"))
    deadline = time.monotonic() + timeout
    incremental = {}
    dropped = False
    while time.monotonic() < deadline:
        if not d.pending_events():
            time.sleep(0.001)
            continue
        event = d.next_event()
        if event.type == X.SelectionRequest:
            _answer(d, event, data, incremental)
        elif event.type == X.PropertyNotify:
            _go_on(d, event, incremental)
        elif event.type == X.ClientMessage and event.client_type == atom("XdndStatus"):
            if not dropped:
                dropped = True
                message("XdndDrop", source.id, 0, X.CurrentTime)
        elif event.type == X.ClientMessage and event.client_type == atom("XdndFinished"):
            took = bool(event.data[1][1] & 1)
            source.destroy()
            d.flush()
            return took
    raise AssertionError(f"the drop was not finished within {timeout} s")


class _TextOwner:
    """Owns one selection on a connection and a thread of its own."""

    def __init__(self, display_name, name, text):
        self.display = xdisplay.Display(display_name)
        self.text = text.encode() if text is not None else None
        self.ready = threading.Event()
        self.requests = 0  # requests answered so far
        self.running = True
        self.thread = threading.Thread(target=self._serve, args=(name,), daemon=True)
        self.thread.start()

    def stop(self):
        self.running = False
        self.thread.join(5)

    def _serve(self, name):
        try:
            self._answer_requests(name)
        except xerror.ConnectionClosedError:
            pass  # the server went away first

    def _answer_requests(self, name):
        d = self.display
        window = d.screen().root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
        window.set_selection_owner(d.intern_atom(name), X.CurrentTime)
        d.sync()
        self.ready.set()
        incremental = {}
        while self.running:
            while d.pending_events():
                event = d.next_event()
                if event.type == X.SelectionRequest:
                    _answer(d, event, self.text, incremental)
                    self.requests += 1
                elif event.type == X.PropertyNotify:
                    _go_on(d, event, incremental)
            time.sleep(0.002)
        window.destroy()
        d.close()
