"""A screen reader's view of the running program, through Debian's pyatspi on the accessibility bus:
every control's role and name in both windows, the labels of the edit boxes, the focus events of the
whole Tab cycle, and the reader's own actions: the start button's press opens the options window, and
pressing two radio buttons leaves only the second checked.

Run by reader.sh, which starts the program with the bus switched on. Keys are real X input
(xdotool). Every wait polls with a generous limit, so a loaded machine slows it down but a hang
still fails."""
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

LIMIT = 30  # seconds for any one thing to happen

# The trees as a reader sees them: (role, name, children), children in the windows' list order.
START_WINDOW = [
    (pyatspi.ROLE_HEADING, "直播人气协议", []),
    (pyatspi.ROLE_PUSH_BUTTON, "启动协议", []),
]
OPTIONS_WINDOW = [
    (pyatspi.ROLE_TEXT, "单作品链接", []),
    (pyatspi.ROLE_CHECK_BOX, "所有作品", []),
    (pyatspi.ROLE_CHECK_BOX, "直播人气.挂机人数", []),
    (pyatspi.ROLE_LABEL, "快手ID号码", []),
    (pyatspi.ROLE_TEXT, "快手ID号码", []),
    (pyatspi.ROLE_PUSH_BUTTON, "点击登录", []),
    (pyatspi.ROLE_PANEL, "", [
        (pyatspi.ROLE_RADIO_BUTTON, "100人", []),
        (pyatspi.ROLE_RADIO_BUTTON, "500人", []),
        (pyatspi.ROLE_RADIO_BUTTON, "200人", []),
        (pyatspi.ROLE_RADIO_BUTTON, "50人", []),
        (pyatspi.ROLE_RADIO_BUTTON, "2000人", []),
        (pyatspi.ROLE_RADIO_BUTTON, "1000人", []),
    ]),
    (pyatspi.ROLE_PANEL, "", [(pyatspi.ROLE_LABEL, "输入快手ID号码.以下操作为所有作品", [])]),
    (pyatspi.ROLE_PANEL, "", [
        (pyatspi.ROLE_CHECK_BOX, "+评论", []),
        (pyatspi.ROLE_CHECK_BOX, "+粉丝", []),
        (pyatspi.ROLE_CHECK_BOX, "+双击", []),
    ]),
    (pyatspi.ROLE_PANEL, "", [(pyatspi.ROLE_CHECK_BOX, "单作品链接", [])]),
]

# Where the focus goes with each Tab from 点击登录, as (role, name).
TAB_CYCLE = [
    (pyatspi.ROLE_TEXT, "快手ID号码"),
    (pyatspi.ROLE_CHECK_BOX, "直播人气.挂机人数"),
    (pyatspi.ROLE_CHECK_BOX, "所有作品"),
    (pyatspi.ROLE_RADIO_BUTTON, "1000人"),
    (pyatspi.ROLE_RADIO_BUTTON, "2000人"),
    (pyatspi.ROLE_CHECK_BOX, "+双击"),
    (pyatspi.ROLE_CHECK_BOX, "+粉丝"),
    (pyatspi.ROLE_CHECK_BOX, "+评论"),
    (pyatspi.ROLE_TEXT, "单作品链接"),
    (pyatspi.ROLE_RADIO_BUTTON, "50人"),
    (pyatspi.ROLE_RADIO_BUTTON, "200人"),
    (pyatspi.ROLE_RADIO_BUTTON, "500人"),
    (pyatspi.ROLE_RADIO_BUTTON, "100人"),
    (pyatspi.ROLE_CHECK_BOX, "单作品链接"),
    (pyatspi.ROLE_PUSH_BUTTON, "点击登录"),
]


def fail(message):
    print(f"FAIL: {message}", file=sys.stderr)
    sys.exit(1)


def pump():
    """Lets the bus deliver what has arrived: events reach their listeners from here."""
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def wait_for(what, test):
    deadline = time.monotonic() + LIMIT
    while time.monotonic() < deadline:
        pump()
        try:
            result = test()
        except Exception:  # an object that went away while being asked
            result = None
        if result:
            return result
        time.sleep(0.05)
    fail(f"{what} within {LIMIT} s")


def role_name(role):
    return pyatspi.Atspi.role_get_name(role)


def tree(node):
    return [(child.getRole(), child.name, tree(child)) for child in node]


def show(nodes, depth=0):
    lines = []
    for role, name, children in nodes:
        lines.append("  " * depth + f"{role_name(role)} '{name}'")
        lines.extend(show(children, depth + 1))
    return lines


def program():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "quorvane":
            return app
    return None


def frames():
    app = program()
    if app is None:
        return []
    return [frame for frame in app if frame.getRole() == pyatspi.ROLE_FRAME and frame.name == "Quorvane"]


def find(node, role, name):
    for child in node:
        if child.getRole() == role and child.name == name:
            return child
        found = find(child, role, name)
        if found is not None:
            return found
    return None


def expect_tree(frame, expected, window):
    got = wait_for(f"the {window}'s tree", lambda: tree(frame) if tree(frame) == expected else None)
    print(f"{window} as a reader sees it:")
    print("\n".join(show([(pyatspi.ROLE_FRAME, frame.name, got)])))


def press(node, action_name="Press"):
    action = node.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    if action_name not in names:
        fail(f"'{node.name}' offers no {action_name} action, only {names}")
    action.doAction(names.index(action_name))


def checked(node):
    return node.getState().contains(pyatspi.STATE_CHECKED)


def expect_labels(frame):
    for edit_name, label_role in (("快手ID号码", pyatspi.ROLE_LABEL), ("单作品链接", pyatspi.ROLE_CHECK_BOX)):
        edit = find(frame, pyatspi.ROLE_TEXT, edit_name)
        labels = [relation.getTarget(i) for relation in edit.getRelationSet()
                  if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY
                  for i in range(relation.getNTargets())]
        if [(label.getRole(), label.name) for label in labels] != [(label_role, edit_name)]:
            fail(f"the edit box '{edit_name}' is labelled by {[(l.getRoleName(), l.name) for l in labels]}")
        label = labels[0]
        targets = [relation.getTarget(i) for relation in label.getRelationSet()
                   if relation.getRelationType() == pyatspi.RELATION_LABEL_FOR
                   for i in range(relation.getNTargets())]
        if [(t.getRole(), t.name) for t in targets] != [(pyatspi.ROLE_TEXT, edit_name)]:
            fail(f"'{edit_name}' ({label.getRoleName()}) is no label for its edit box")
    print("the edit boxes are labelled by 快手ID号码 (label) and 单作品链接 (check box)")


def follow_tab_cycle():
    focused = []

    def on_focus(event):
        if event.detail1 == 1:
            focused.append((event.source.getRole(), event.source.name))

    pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused")
    for step, expected in enumerate(TAB_CYCLE, start=1):
        subprocess.run(["xdotool", "key", "Tab"], check=True)
        wait_for(f"a focus event for Tab {step} ({expected[1]}), got {focused}", lambda: len(focused) >= step)
        if focused[step - 1] != expected:
            fail(f"Tab {step} focused {focused[step - 1]}, expected {expected}")
    time.sleep(0.5)
    pump()
    if len(focused) != len(TAB_CYCLE):
        fail(f"{len(TAB_CYCLE)} Tabs gave {len(focused)} focus events: {focused}")
    pyatspi.Registry.deregisterEventListener(on_focus, "object:state-changed:focused")
    print(f"{len(TAB_CYCLE)} Tabs gave {len(focused)} focus events, in the window's own order")


def press_two_radio_buttons(frame):
    radios = [find(frame, pyatspi.ROLE_RADIO_BUTTON, name)
              for name in ("50人", "100人", "200人", "500人", "1000人", "2000人")]
    first, second = radios[0], radios[-1]
    press(first)
    wait_for("50人 checked by the reader's press", lambda: checked(first))
    press(second)

    def only_second():
        return [radio.name for radio in radios if checked(radio)] == ["2000人"]

    wait_for("only 2000人 checked after pressing 50人 and then 2000人", only_second)
    print("pressing 50人 and then 2000人 leaves only 2000人 checked")


def main():
    start = wait_for("the program's start window on the accessibility bus", lambda: frames()[:1])[0]
    expect_tree(start, START_WINDOW, "start window")
    press(find(start, pyatspi.ROLE_PUSH_BUTTON, "启动协议"))
    options = wait_for("the options window opened by the reader's press",
                       lambda: [f for f in frames() if len(f) == len(OPTIONS_WINDOW)][:1])[0]
    expect_tree(options, OPTIONS_WINDOW, "options window")
    expect_labels(options)
    # The keys go where the window system's focus is: the options window, once it is active.
    wait_for("the options window active", lambda: options.getState().contains(pyatspi.STATE_ACTIVE))
    wait_for("the focus on 点击登录",
             lambda: find(options, pyatspi.ROLE_PUSH_BUTTON, "点击登录").getState().contains(
                 pyatspi.STATE_FOCUSED))
    follow_tab_cycle()
    press_two_radio_buttons(options)
    print("reader checks: passed")


main()
