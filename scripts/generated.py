"""Where the content generators write. Every generated file goes through here, so that scripts/regen
can list it, with the generator that wrote it, in content/GENERATED.json."""
import json
import os

CONTENT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content"))


def path(rel):
    """The full path of content/<rel>, to be written now by the running generator."""
    full = os.path.join(CONTENT, rel)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    log = os.environ.get("REGEN_LOG")
    if log:
        with open(log, "a", encoding="utf-8") as f:
            f.write(rel + "\n")
    return full


def write_text(rel, text):
    with open(path(rel), "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


def write_json(rel, obj, indent=1, ensure_ascii=True):
    write_text(rel, json.dumps(obj, indent=indent, ensure_ascii=ensure_ascii) + "\n")
