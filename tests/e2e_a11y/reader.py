"""A screen reader's view of the running program, through Debian's pyatspi on the accessibility bus:
every control's role and name in both windows, the labels of the edit boxes and the radio set's group,
the heading's extents, the focus events of the whole Tab cycle, and the reader's own actions: the start button's press opens the options window, and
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
    (pyatspi.ROLE_PANEL, "直播人气.挂机人数", [
        (pyatspi.ROLE_RADIO_BUTTON, "100人", []),
        (pyatspi.ROLE_RADIO_BUTTON, "500人", []),
        (pyatspi.ROLE_RADIO_BUTTON, "200人", []),
        (pyatspi.ROLE_RADIO_BUTTON, "50人", []),
        (pyatspi.ROLE_RADIO_BUTTON, "2000人", []),
        (pyatspi.ROLE_RADIO_BUTTON, "1000人", []),
    ]),
    (pyatspi.ROLE_PANEL, "", [(pyatspi.ROLE_LABEL, "输入快手ID号码.以下操作为所有作品", [])]),
    (pyatspi.ROLE_PANEL, "所有作品", [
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


def related(node, relation_type):
    return [relation.getTarget(i) for relation in node.getRelationSet()
            if relation.getRelationType() == relation_type
            for i in range(relation.getNTargets())]


# (role and name of the labelled control, role of its label, which has the same name)
LABELLED = [
    (pyatspi.ROLE_TEXT, "快手ID号码", pyatspi.ROLE_LABEL),
    (pyatspi.ROLE_TEXT, "单作品链接", pyatspi.ROLE_CHECK_BOX),
    (pyatspi.ROLE_PANEL, "直播人气.挂机人数", pyatspi.ROLE_CHECK_BOX),
    (pyatspi.ROLE_PANEL, "所有作品", pyatspi.ROLE_CHECK_BOX),
]


def expect_labels(frame):
    for role, name, label_role in LABELLED:
        control = find(frame, role, name)
        labels = related(control, pyatspi.RELATION_LABELLED_BY)
        if [(label.getRole(), label.name) for label in labels] != [(label_role, name)]:
            fail(f"'{name}' ({role_name(role)}) is labelled by {[(l.getRoleName(), l.name) for l in labels]}")
        targets = related(labels[0], pyatspi.RELATION_LABEL_FOR)
        if [(t.getRole(), t.name) for t in targets] != [(role, name)]:
            fail(f"'{name}' ({labels[0].getRoleName()}) is no label for its {role_name(role)}")
    print("the edit boxes are labelled by 快手ID号码 (label) and 单作品链接 (check box), the radio set's and "
          "the effects' panels by the check boxes over them")


def extents(node):
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return box.x, box.y, box.width, box.height


def expect_heading_within(frame):
    """The heading is wider than the start window by design: a reader is told the part that is shown."""
    heading = find(frame, pyatspi.ROLE_HEADING, "直播人气协议")
    fx, fy, fw, fh = extents(frame)
    hx, hy, hw, hh = extents(heading)
    if not (hw > 0 and hh > 0 and fx <= hx and hx + hw <= fx + fw and fy <= hy and hy + hh <= fy + fh):
        fail(f"the heading's extents {(hx, hy, hw, hh)} are not within the window's {(fx, fy, fw, fh)}")
    if fx + fw - (hx + hw) > 8:
        fail(f"the heading's extents {(hx, hy, hw, hh)} end short of the window's right edge {fx + fw}")
    print(f"the heading's extents {(hx, hy, hw, hh)} lie within the start window's {(fx, fy, fw, fh)}")


def follow_tab_cycle():
    focused = []

    groups = {}

    def on_focus(event):
        if event.detail1 == 1:
            focused.append((event.source.getRole(), event.source.name))
            # What a reader names as the group of a radio button: its panel, by name or by label.
            parent = event.source.parent
            if event.source.getRole() == pyatspi.ROLE_RADIO_BUTTON and parent.getRole() == pyatspi.ROLE_PANEL:
                labels = related(parent, pyatspi.RELATION_LABELLED_BY)
                groups[event.source.name] = (parent.name, [label.name for label in labels])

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
    radios = [name for role, name in TAB_CYCLE if role == pyatspi.ROLE_RADIO_BUTTON]
    caption = "直播人气.挂机人数"
    if sorted(groups) != sorted(radios) or any(group != (caption, [caption]) for group in groups.values()):
        fail(f"the radio buttons' group as a reader finds it on focus: {groups}")
    print(f"each radio button that took the focus lies in the group '{caption}', labelled by its check box")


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
    expect_heading_within(start)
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
