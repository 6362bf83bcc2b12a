#!/usr/bin/python3
"""Exports a project as JSON with KALDEXXP and validates the document against the committed
schema, and checks that its tables hold the same rows as the CSV export of the same project.

Usage: validate_json_export.py KALDEXXP PROJECT_FOLDER SCHEMA

The schema's "input" refers to model.schema.json, which is read from the schema's folder and
handed to the validator under its $id, so the reference is never looked up over the network.
RefResolver with a store is what Debian's python3-jsonschema (4.10) offers; later versions
still take it.
"""
import csv
import json
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

import jsonschema


def export(program, folder, fmt):
    subprocess.run([program, "--format", fmt], cwd=folder, check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def main():
    program, project, schema_path = sys.argv[1:4]
    schema = json.loads(Path(schema_path).read_text())
    jsonschema.Draft202012Validator.check_schema(schema)
    model_schema = json.loads((Path(schema_path).parent / "model.schema.json").read_text())
    resolver = jsonschema.RefResolver.from_schema(
        schema, store={model_schema["$id"]: model_schema})
    with tempfile.TemporaryDirectory() as tmp:
        folder = Path(tmp) / "project"
        shutil.copytree(project, folder)
        export(program, folder, "json")
        export(program, folder, "csv")
        doc = json.loads((folder / "export/json/kaldex.json").read_text())
        jsonschema.Draft202012Validator(schema, resolver=resolver).validate(doc)
        # The same tables in both forms: row counts and the values of every column.
        tables = dict(doc["model"], **doc["results"])
        for path in sorted((folder / "export/csv").glob("*.csv")):
            with path.open(newline="") as f:
                rows = list(csv.reader(f))
            names = [h.split(" [")[0] for h in rows[0]]
            items = tables[path.stem]
            if len(items) != len(rows) - 1:
                sys.exit(f"{path.name}: {len(rows) - 1} rows, JSON {len(items)}")
            for row, item in zip(rows[1:], items):
                for name, text in zip(names, row):
                    if text == "":
                        if name in item:
                            sys.exit(f"{path.name}: {name} blank in CSV, {item[name]} in JSON")
                        continue
                    value = item[name]
                    same = value == text if isinstance(value, str) else float(text) == value
                    if not same:
                        sys.exit(f"{path.name}: {name} = {text} in CSV, {value} in JSON")
    print("valid")


if __name__ == "__main__":
    main()
