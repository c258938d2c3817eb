"""A plain X client beside the program under test, for what xdotool cannot do: ask a window
whether its program still answers (_NET_WM_PING), see who owns CLIPBOARD and PRIMARY, drop
their owners, and own one of them with a text, as another program that copied would.

Needs python-xlib (Debian's python3-xlib), so run it with Debian's Python.
"""
import threading
import time

from Xlib import X, Xatom, display as xdisplay, error as xerror
from Xlib.protocol import event as xevent, request as xrequest

SELECTIONS = ("CLIPBOARD", "PRIMARY")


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
        in UTF-8, as a program that copied the text does."""
        owner = _TextOwner(self.display.get_display_name(), name, text)
        self.owners.append(owner)
        owner.ready.wait(5)
        return owner


class _TextOwner:
    """Owns one selection on a connection and a thread of its own."""

    def __init__(self, display_name, name, text):
        self.display = xdisplay.Display(display_name)
        self.text = text.encode()
        self.ready = threading.Event()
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
        atom = d.intern_atom
        window = d.screen().root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
        selection = atom(name)
        utf8, targets = atom("UTF8_STRING"), atom("TARGETS")
        plain = atom("text/plain;charset=utf-8")
        window.set_selection_owner(selection, X.CurrentTime)
        d.sync()
        self.ready.set()
        while self.running:
            while d.pending_events():
                request = d.next_event()
                if request.type != X.SelectionRequest:
                    continue
                prop = request.property or request.target
                if request.target == targets:
                    request.requestor.change_property(
                        prop, Xatom.ATOM, 32, [targets, utf8, plain, Xatom.STRING])
                elif request.target in (utf8, plain, Xatom.STRING):
                    request.requestor.change_property(prop, request.target, 8, self.text)
                else:
                    prop = X.NONE
                request.requestor.send_event(xevent.SelectionNotify(
                    time=request.time, requestor=request.requestor, selection=request.selection,
                    target=request.target, property=prop))
                d.flush()
            time.sleep(0.005)
        window.destroy()
        d.close()
