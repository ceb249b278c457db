graph [
  node [ id 1 graphics [ x 10.0 ] ]
]
